// The page "お気に入りフォルダ": which click on the tray icon opens the favourites menu and which the
// history menu, whether favourites are shown by folder name, and the way to the lists editor.
#pragma once
#include "settings/SettingsPage.h"

class CFavoritesPage : public CDialogClass<CFavoritesPage, CSettingsPage> {
public:
    explicit CFavoritesPage(const PageArgs& args);

    void SetDefaults() override;
    void Save(CRegistryKey& settings) override;

private:
    INT_PTR OnCommand(int id, int code) override;
    void UpdateLabels();  // the two labels say which click opens which menu

    bool m_swap = false;
    bool m_folderName = true;
};
