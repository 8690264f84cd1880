// The page "その他": six switches of the menu program, and the button that writes the environment
// report for support.
#pragma once
#include "settings/SettingsPage.h"

class COtherPage : public CDialogClass<COtherPage, CSettingsPage> {
public:
    explicit COtherPage(const PageArgs& args);
    static void WriteDefaults(const CInstallContext& context, CRegistryKey& settings);

    void SetDefaults() override;

private:
    bool ColoursLabels() const override { return true; }
    COLORREF LabelColor(int id) const override;
    DWORD DefaultOf(const PageValue& value) const override;

    void UpdateClickLabel();  // single or double click, as 1165 is checked
    void WriteReport();

    // Windows 98, Me and 2000 have the shell that the drop and scroll bar switches need.
    bool m_newerShell = false;
};
