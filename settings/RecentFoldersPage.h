// The page "最近開いたフォルダ": the display order of the history, whether favourites are left out of it,
// the three clean-ups of the history file and the way to the lists editor.
#pragma once
#include "settings/SettingsPage.h"

class CRecentFoldersPage : public CDialogClass<CRecentFoldersPage, CSettingsPage> {
public:
    explicit CRecentFoldersPage(const PageArgs& args);
    static void WriteDefaults(const CInstallContext& context, CRegistryKey& settings);

private:
    bool ColoursLabels() const override { return true; }
    COLORREF LabelColor(int id) const override;

    void RemoveNetwork();
    void Clear();
    void RemoveMissing();
    void EditLists();
};
