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
// Turns each page class into a plain function of the create type; the page is allocated with new,
// and the caller of create owns it.
template <typename Page>
CSettingsPage* Make(const PageArgs& args) {
    return new Page(args);
}
}  // namespace

// The rows must follow the SettingsTab order, since tab indices name rows. The array is sized by
// kSettingsTabCount, so a surplus row fails to compile, while a missing row would be zero-filled.
// The Shortcut row has no writeDefaults, so a seed walking this table has to skip the null entry.
// Each row's caption and template reach its page through PageArgs.
const PageDefinition kSettingsPages[kSettingsTabCount] = {
    {"ドライブ・フォルダからのメニュー起動", IDD_START_TYPE_PAGE, Make<CStartTypePage>, &CStartTypePage::WriteDefaults},
    {"メニュー表示", IDD_MENU_DISPLAY_PAGE, Make<CMenuDisplayPage>, &CMenuDisplayPage::WriteDefaults},
    {"ドライブメニュー", IDD_DRIVE_MENU_PAGE, Make<CDriveMenuPage>, &CDriveMenuPage::WriteDefaults},
    {"ファイル表示", IDD_FILE_DISPLAY_PAGE, Make<CFileDisplayPage>, &CFileDisplayPage::WriteDefaults},
    {"ファイル操作メニュー", IDD_FILE_OPERATION_PAGE, Make<CFileOperationPage>, &CFileOperationPage::WriteDefaults},
    {"最近開いたフォルダ", IDD_RECENT_FOLDERS_PAGE, Make<CRecentFoldersPage>, &CRecentFoldersPage::WriteDefaults},
    {"お気に入りフォルダ", IDD_FAVORITES_PAGE, Make<CFavoritesPage>, &CFavoritesPage::WriteDefaults},
    {"ファイラ等起動", IDD_FILER_LAUNCH_PAGE, Make<CFilerLaunchPage>, &CFilerLaunchPage::WriteDefaults},
    {"Ctrl+Key", IDD_COMMAND_KEYS_PAGE, Make<CCommandKeysPage>, &CCommandKeysPage::WriteDefaults},
    {"プレビュー", IDD_PREVIEW_PAGE, Make<CPreviewPage>, &CPreviewPage::WriteDefaults},
    {"Susie Plug-in", IDD_SUSIE_PLUGIN_PAGE, Make<CSusiePluginPage>, &CSusiePluginPage::WriteDefaults},
    {"ショートカット作成", IDD_SHORTCUT_PAGE, Make<CShortcutPage>, nullptr},
    {"その他", IDD_OTHER_PAGE, Make<COtherPage>, &COtherPage::WriteDefaults},
    {"特別", IDD_SPECIAL_PAGE, Make<CSpecialPage>, &CSpecialPage::WriteDefaults},
};
