// The page "最近開いたフォルダ": the display order of the history, whether favourites are left out of it,
// the three clean-ups of the history file and the way to the lists editor.
#pragma once
#include "settings/SettingsPage.h"

class CRecentFoldersPage : public CDialogClass<CRecentFoldersPage, CSettingsPage> {
public:
    explicit CRecentFoldersPage(const PageArgs& args);

    void SetDefaults() override;
    void Save(CRegistryKey& settings) override;

private:
    INT_PTR OnCommand(int id, int code) override;
    bool ColoursLabels() const override { return true; }
    COLORREF LabelColor(int id) const override;

    int m_sortType = 1;
    bool m_excludeFavorites = false;
};
