// Recent folders page (template 117).
#include "settings/RecentFoldersPage.h"

#include "RecentFoldersPageIds.h"
#include "common/RegistryKey.h"
#include "lists/EditListsDialog.h"
#include "lists/ListFiles.h"
#include "settings/SettingsTabs.h"
#include "settings/SettingsWindow.h"

static_assert(IDC_RECENT_SORT_TOP - IDC_RECENT_SORT_GROUP == 3, "the sort radio buttons follow their group box");

CRecentFoldersPage::CRecentFoldersPage(const PageArgs& args) {
    if (!InsertTabAndCreate(args, DialogProc)) return;
    CreateTooltips();
    const char kTaskbar[] = "タスクバーの位置によって上下に変えられる様にしました";
    AddTool(IDC_RECENT_SORT_BOTTOM, kTaskbar);
    AddTool(IDC_RECENT_SORT_NAME, kTaskbar);
    AddTool(IDC_RECENT_SORT_TOP, kTaskbar);
    AddTool(IDC_RECENT_REMOVE_NETWORK, "ネットワーク上のコンピュータのフォルダの履歴を削除します");
    AddTool(IDC_RECENT_CLEAR, "全ての履歴を削除します");
    AddTool(IDC_RECENT_REMOVE_MISSING, "ネットワーク上のコンピュータのフォルダの履歴はそのままです");
    AddTool(IDC_RECENT_EDIT, "フォルダ編集画面に飛びます");
    AddTool(IDC_RECENT_EXCLUDE_FAVORITES, "履歴の中でお気に入りに登録されているフォルダはメニューとして表示しません");

    DWORD sortType = 1;
    args.settings.ReadNumber("RecentSortType", sortType);
    m_sortType = static_cast<int>(sortType);
    args.settings.ReadFlag("ExcFav", m_excludeFavorites);
    m_controls.SetRadio(IDC_RECENT_SORT_GROUP, 3, m_sortType);  // a stored value of no button checks none
    m_controls.SetCheck(IDC_RECENT_EXCLUDE_FAVORITES, m_excludeFavorites);
}

INT_PTR CRecentFoldersPage::OnCommand(int id, int code) {
    HWND settingsWindow = SettingsWindow().Window();
    switch (id) {
    case IDC_RECENT_REMOVE_NETWORK:
        if (code != BN_CLICKED) return 1;
        RemoveNetworkFolders(settingsWindow, SettingsWindow().Tabs().RecentListPath());
        return 0;
    case IDC_RECENT_CLEAR:
        if (code != BN_CLICKED) return 1;
        ClearHistory(settingsWindow, SettingsWindow().Tabs().RecentListPath());
        return 0;
    case IDC_RECENT_REMOVE_MISSING:
        if (code != BN_CLICKED) return 1;
        RemoveMissingFolders(settingsWindow);
        return 0;
    case IDC_RECENT_EDIT:
        if (code != BN_CLICKED) return 1;
        OpenListsEditor(m_instance, settingsWindow);
        return 0;
    default: return 0;
    }
}

COLORREF CRecentFoldersPage::LabelColor(int id) const {
    return id == IDC_RECENT_NOTE ? RGB(0, 0, 255) : GetSysColor(COLOR_WINDOWTEXT);
}

void CRecentFoldersPage::SetDefaults() {
    m_controls.SetRadio(IDC_RECENT_SORT_GROUP, 3, 1);
    m_controls.SetCheck(IDC_RECENT_EXCLUDE_FAVORITES, false);
}

void CRecentFoldersPage::Save(CRegistryKey& settings) {
    m_sortType = m_controls.GetRadio(IDC_RECENT_SORT_GROUP, 3);
    m_excludeFavorites = m_controls.IsChecked(IDC_RECENT_EXCLUDE_FAVORITES);
    settings.WriteNumber("RecentSortType", static_cast<DWORD>(m_sortType));
    settings.WriteFlag("ExcFav", m_excludeFavorites);
}
