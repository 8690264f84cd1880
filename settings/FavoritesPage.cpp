// Favourites page (template 118).
#include "settings/FavoritesPage.h"

#include "FavoritesPageIds.h"
#include "common/RegistryKey.h"
#include "lists/EditListsDialog.h"
#include "settings/SettingsWindow.h"

CFavoritesPage::CFavoritesPage(const PageArgs& args) {
    if (!InsertTabAndCreate(args, DialogProc)) return;
    CreateTooltips();
    AddTool(IDC_FAVORITES_EDIT, "フォルダ編集画面に飛びます");
    AddTool(IDC_FAVORITES_SWAP, "タスクトレイのアイコンでのメニュー起動方法を交換します");

    args.settings.ReadFlag("Favorites", m_swap);
    args.settings.ReadFlag("FavFName", m_folderName);
    m_controls.SetCheck(IDC_FAVORITES_SWAP, m_swap);
    m_controls.SetCheck(IDC_FAVORITES_FOLDER_NAME, m_folderName);
    UpdateLabels();
    SetFontWhenShown(IDC_FAVORITES_FAVORITE_LABEL, 9, "ＭＳ ゴシック", IDC_FAVORITES_RECENT_LABEL);
}

INT_PTR CFavoritesPage::OnCommand(int id, int code) {
    switch (id) {
    case IDC_FAVORITES_EDIT:
        if (code != BN_CLICKED) return 1;
        OpenListsEditor(m_instance, SettingsWindow().Window());
        return 0;
    case IDC_FAVORITES_SWAP:
        if (code != BN_CLICKED) return 1;
        UpdateLabels();
        return 0;
    default: return 0;
    }
}

void CFavoritesPage::UpdateLabels() {
    bool swapped = m_controls.IsChecked(IDC_FAVORITES_SWAP);
    m_controls.SetText(IDC_FAVORITES_FAVORITE_LABEL, swapped ? "お気に入りフォルダ：左クリック" : "お気に入りフォルダ：Shift+左クリック");
    m_controls.SetText(IDC_FAVORITES_RECENT_LABEL, swapped ? "最近開いたフォルダ：Shift+左クリック" : "最近開いたフォルダ：左クリック");
}

void CFavoritesPage::SetDefaults() {
    m_controls.SetCheck(IDC_FAVORITES_SWAP, false);
    m_controls.SetCheck(IDC_FAVORITES_FOLDER_NAME, true);
    UpdateLabels();
}

void CFavoritesPage::Save(CRegistryKey& settings) {
    m_swap = m_controls.IsChecked(IDC_FAVORITES_SWAP);
    m_folderName = m_controls.IsChecked(IDC_FAVORITES_FOLDER_NAME);
    settings.WriteFlag("Favorites", m_swap);
    settings.WriteFlag("FavFName", m_folderName);
}
