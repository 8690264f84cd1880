// Recent folders page (template 117).
#include "settings/RecentFoldersPage.h"

#include "RecentFoldersPageIds.h"
#include "common/RegistryKey.h"
#include "lists/EditListsDialog.h"
#include "lists/ListFiles.h"
#include "settings/SettingsTabs.h"
#include "settings/SettingsWindow.h"

namespace {

// kRadio with range 3 takes the three buttons as the ids after the group box. The check pins the
// last button (TOP) three past the group, so SetRadio and GetRadio reach every sort button.
static_assert(IDC_RECENT_SORT_TOP - IDC_RECENT_SORT_GROUP == 3, "the sort radio buttons follow their group box");

// Both values depend on nothing in the machine, so the page keeps the table's own DefaultOf.
const PageValue kValues[] = {
    {"RecentSortType", IDC_RECENT_SORT_GROUP, ValueKind::kRadio, 1, 3},
    {"ExcFav", IDC_RECENT_EXCLUDE_FAVORITES, ValueKind::kCheck, 0},
};

}  // namespace

CRecentFoldersPage::CRecentFoldersPage(const PageArgs& args) {
    static const PageCommand commands[] = {
        {IDC_RECENT_REMOVE_NETWORK, BN_CLICKED, &CRecentFoldersPage::RemoveNetwork},
        {IDC_RECENT_CLEAR, BN_CLICKED, &CRecentFoldersPage::Clear},
        {IDC_RECENT_REMOVE_MISSING, BN_CLICKED, &CRecentFoldersPage::RemoveMissing},
        {IDC_RECENT_EDIT, BN_CLICKED, &CRecentFoldersPage::EditLists},
    };
    SetCommands(commands);
    if (!InsertTabAndCreate(args, DialogProc)) return;
    CreateTooltips();
    // One tooltip text is shared by all three sort buttons.
    const char kTaskbar[] = "タスクバーの位置によって上下に変えられる様にしました";
    AddTool(IDC_RECENT_SORT_BOTTOM, kTaskbar);
    AddTool(IDC_RECENT_SORT_NAME, kTaskbar);
    AddTool(IDC_RECENT_SORT_TOP, kTaskbar);
    AddTool(IDC_RECENT_REMOVE_NETWORK, "ネットワーク上のコンピュータのフォルダの履歴を削除します");
    AddTool(IDC_RECENT_CLEAR, "全ての履歴を削除します");
    AddTool(IDC_RECENT_REMOVE_MISSING, "ネットワーク上のコンピュータのフォルダの履歴はそのままです");
    AddTool(IDC_RECENT_EDIT, "フォルダ編集画面に飛びます");
    AddTool(IDC_RECENT_EXCLUDE_FAVORITES, "履歴の中でお気に入りに登録されているフォルダはメニューとして表示しません");

    LoadValues(args.settings, kValues);  // a stored sort type of no button checks none
}

// Both history clean-ups work on the recent-list path held by the tabs; RemoveMissing is given
// only the window.
void CRecentFoldersPage::RemoveNetwork() {
    RemoveNetworkFolders(SettingsWindow().Window(), SettingsWindow().Tabs().RecentListPath());
}

void CRecentFoldersPage::Clear() { ClearHistory(SettingsWindow().Window(), SettingsWindow().Tabs().RecentListPath()); }

void CRecentFoldersPage::RemoveMissing() { RemoveMissingFolders(SettingsWindow().Window()); }

// m_instance is the module the page's dialog was made from, passed on so the lists editor can load
// its own template.
void CRecentFoldersPage::EditLists() { OpenListsEditor(m_instance, SettingsWindow().Window()); }

// Only the note label is coloured; ColoursLabels makes the page ask for every label.
COLORREF CRecentFoldersPage::LabelColor(int id) const {
    return id == IDC_RECENT_NOTE ? RGB(0, 0, 255) : GetSysColor(COLOR_WINDOWTEXT);
}

// The context is ignored because no default here depends on the machine. RecentSortType 1 is below
// its range 3, so it is written as 1, and ExcFav as 0.
void CRecentFoldersPage::WriteDefaults(const CInstallContext&, CRegistryKey& settings) { WriteTableDefaults(settings, kValues); }
