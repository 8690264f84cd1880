// The page "特別": the tray resident on a computer shared by several users, and its end when Windows
// asks whether it may shut down.
#pragma once
#include "settings/SettingsPage.h"

class CSpecialPage : public CDialogClass<CSpecialPage, CSettingsPage> {
public:
    explicit CSpecialPage(const PageArgs& args);
    static void WriteDefaults(const CInstallContext& context, CRegistryKey& settings);

private:
    bool ColoursLabels() const override { return true; }
    COLORREF LabelColor(int id) const override;
};
