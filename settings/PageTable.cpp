// Tab order of the settings pages: caption, template and the page class.
#include "settings/PageTable.h"

#include "CommandKeysPageIds.h"
#include "DriveMenuPageIds.h"
#include "FavoritesPageIds.h"
#include "FileDisplayPageIds.h"
#include "FileOperationPageIds.h"
#include "FilerLaunchPageIds.h"
#include "MenuDisplayPageIds.h"
#include "OtherPageIds.h"
#include "PreviewPageIds.h"
#include "RecentFoldersPageIds.h"
#include "ShortcutPageIds.h"
#include "SpecialPageIds.h"
#include "StartTypePageIds.h"
#include "SusiePluginPageIds.h"
#include "settings/CommandKeysPage.h"
#include "settings/DriveMenuPage.h"
#include "settings/FavoritesPage.h"
#include "settings/FileDisplayPage.h"
#include "settings/FileOperationPage.h"
#include "settings/FilerLaunchPage.h"
#include "settings/MenuDisplayPage.h"
#include "settings/OtherPage.h"
#include "settings/PreviewPage.h"
#include "settings/RecentFoldersPage.h"
#include "settings/ShortcutPage.h"
#include "settings/SpecialPage.h"
#include "settings/StartTypePage.h"
#include "settings/SusiePluginPage.h"

namespace {
template <typename Page>
CSettingsPage* Make(const PageArgs& args) {
    return new Page(args);
}
}  // namespace

const PageDefinition kSettingsPages[kSettingsTabCount] = {
    {"ドライブ・フォルダからのメニュー起動", IDD_START_TYPE_PAGE, Make<CStartTypePage>},
    {"メニュー表示", IDD_MENU_DISPLAY_PAGE, Make<CMenuDisplayPage>},
    {"ドライブメニュー", IDD_DRIVE_MENU_PAGE, Make<CDriveMenuPage>},
    {"ファイル表示", IDD_FILE_DISPLAY_PAGE, Make<CFileDisplayPage>},
    {"ファイル操作メニュー", IDD_FILE_OPERATION_PAGE, Make<CFileOperationPage>},
    {"最近開いたフォルダ", IDD_RECENT_FOLDERS_PAGE, Make<CRecentFoldersPage>},
    {"お気に入りフォルダ", IDD_FAVORITES_PAGE, Make<CFavoritesPage>},
    {"ファイラ等起動", IDD_FILER_LAUNCH_PAGE, Make<CFilerLaunchPage>},
    {"Ctrl+Key", IDD_COMMAND_KEYS_PAGE, Make<CCommandKeysPage>},
    {"プレビュー", IDD_PREVIEW_PAGE, Make<CPreviewPage>},
    {"Susie Plug-in", IDD_SUSIE_PLUGIN_PAGE, Make<CSusiePluginPage>},
    {"ショートカット作成", IDD_SHORTCUT_PAGE, Make<CShortcutPage>},
    {"その他", IDD_OTHER_PAGE, Make<COtherPage>},
    {"特別", IDD_SPECIAL_PAGE, Make<CSpecialPage>},
};
