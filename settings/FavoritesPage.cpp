// Favourites page (template 118).
#include "settings/FavoritesPage.h"

#include "FavoritesPageIds.h"
#include "common/RegistryKey.h"
#include "lists/EditListsDialog.h"
#include "settings/SettingsWindow.h"

namespace {

// Each row ties a registry value to a control, its kind and its default: "Favorites" is the swap
// check box (off by default) and "FavFName" a check box on by default; LoadValues and
// WriteTableDefaults both read this one table.
const PageValue kValues[] = {
    {"Favorites", IDC_FAVORITES_SWAP, ValueKind::kCheck, 0},
    {"FavFName", IDC_FAVORITES_FOLDER_NAME, ValueKind::kCheck, 1},
};

}  // namespace

CFavoritesPage::CFavoritesPage(const PageArgs& args) {
    static const PageCommand commands[] = {
        {IDC_FAVORITES_EDIT, BN_CLICKED, &CFavoritesPage::EditLists},
        {IDC_FAVORITES_SWAP, BN_CLICKED, &CFavoritesPage::UpdateLabels},
    };
    SetCommands(commands);
    // When the dialog cannot be created, the constructor stops here with no tooltips, values or
    // labels set.
    if (!InsertTabAndCreate(args, DialogProc)) return;
    CreateTooltips();
    AddTool(IDC_FAVORITES_EDIT, "フォルダ編集画面に飛びます");
    AddTool(IDC_FAVORITES_SWAP, "タスクトレイのアイコンでのメニュー起動方法を交換します");

    LoadValues(args.settings, kValues);
    // Runs after the values are loaded so that the labels match the stored swap setting, not the
    // template's.
    UpdateLabels();
    SetFontWhenShown(IDC_FAVORITES_FAVORITE_LABEL, 9, "ＭＳ ゴシック", IDC_FAVORITES_RECENT_LABEL);
}

void CFavoritesPage::EditLists() { OpenListsEditor(m_instance, SettingsWindow().Window()); }

// Checked swap means a plain left click opens the favourites menu and Shift+left click the history
// menu; unchecked gives the reverse.
void CFavoritesPage::UpdateLabels() {
    bool swapped = m_controls.IsChecked(IDC_FAVORITES_SWAP);
    m_controls.SetText(IDC_FAVORITES_FAVORITE_LABEL, swapped ? "お気に入りフォルダ：左クリック" : "お気に入りフォルダ：Shift+左クリック");
    m_controls.SetText(IDC_FAVORITES_RECENT_LABEL, swapped ? "最近開いたフォルダ：Shift+左クリック" : "最近開いたフォルダ：左クリック");
}

void CFavoritesPage::SetDefaults() {
    CSettingsPage::SetDefaults();
    // Called after the base class's defaults so the labels follow the swap box as it then stands.
    UpdateLabels();
}

void CFavoritesPage::WriteDefaults(const CInstallContext&, CRegistryKey& settings) { WriteTableDefaults(settings, kValues); }
