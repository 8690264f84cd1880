// The page "お気に入りフォルダ": which click on the tray icon opens the favourites menu and which the
// history menu, whether favourites are shown by folder name, and the way to the lists editor.
#pragma once
#include "settings/SettingsPage.h"

class CFavoritesPage : public CDialogClass<CFavoritesPage, CSettingsPage> {
public:
    explicit CFavoritesPage(const PageArgs& args);
    static void WriteDefaults(const CInstallContext& context, CRegistryKey& settings);

    void SetDefaults() override;

private:
    void UpdateLabels();  // the two labels say which click opens which menu
    void EditLists();
};
