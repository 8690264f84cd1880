// The page "ファイル表示": the number of files above which a folder's menu shows only a count, and how
// files are placed and recorded in the menus.
#pragma once
#include "settings/SettingsPage.h"

class CFileDisplayPage : public CDialogClass<CFileDisplayPage, CSettingsPage> {
public:
    explicit CFileDisplayPage(const PageArgs& args);
    static void WriteDefaults(const CInstallContext& context, CRegistryKey& settings);

    bool Validate() override;

private:
    bool ColoursLabels() const override { return true; }
    COLORREF LabelColor(int id) const override;

    bool Refuse(const char* message);  // brings this page forward with the number selected, then tells
};
