// Tab order of the settings pages. A page that is not built yet is a blank page with its own template.
#include "settings/PageTable.h"

#include "BlankPagesIds.h"
#include "FavoritesPageIds.h"
#include "RecentFoldersPageIds.h"
#include "StartTypePageIds.h"
#include "settings/BlankPage.h"
#include "settings/FavoritesPage.h"
#include "settings/RecentFoldersPage.h"
#include "settings/StartTypePage.h"

namespace {
template <typename Page>
CSettingsPage* Make(const PageArgs& args) {
    return new Page(args);
}
}  // namespace

const PageDefinition kSettingsPages[kSettingsTabCount] = {
    {"ドライブ・フォルダからのメニュー起動", IDD_START_TYPE_PAGE, Make<CStartTypePage>},
    {"メニュー表示", IDD_MENU_DISPLAY_PAGE, Make<CBlankPage>},
    {"ドライブメニュー", IDD_DRIVE_MENU_PAGE, Make<CBlankPage>},
    {"ファイル表示", IDD_FILE_DISPLAY_PAGE, Make<CBlankPage>},
    {"ファイル操作メニュー", IDD_FILE_OPERATION_PAGE, Make<CBlankPage>},
    {"最近開いたフォルダ", IDD_RECENT_FOLDERS_PAGE, Make<CRecentFoldersPage>},
    {"お気に入りフォルダ", IDD_FAVORITES_PAGE, Make<CFavoritesPage>},
    {"ファイラ等起動", IDD_FILER_LAUNCH_PAGE, Make<CBlankPage>},
    {"Ctrl+Key", IDD_COMMAND_KEYS_PAGE, Make<CBlankPage>},
    {"プレビュー", IDD_PREVIEW_PAGE, Make<CBlankPage>},
    {"Susie Plug-in", IDD_SUSIE_PLUGIN_PAGE, Make<CBlankPage>},
    {"ショートカット作成", IDD_SHORTCUT_PAGE, Make<CBlankPage>},
    {"その他", IDD_OTHER_PAGE, Make<CBlankPage>},
    {"特別", IDD_SPECIAL_PAGE, Make<CBlankPage>},
};
