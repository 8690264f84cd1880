// The floor of the settings window's opening time: template 111 with the fourteen page templates as
// child dialogs of its tab control, shown the way the real window is shown, and nothing else. No
// registry, no installation context, no page code: whatever "CVNSetup.exe set" needs beyond this is
// the cost of its own logic.
#include <windows.h>
#include <commctrl.h>

#include "CommandKeysPageIds.h"
#include "FloorWindow.h"
#include "DriveMenuPageIds.h"
#include "FavoritesPageIds.h"
#include "FileDisplayPageIds.h"
#include "FileOperationPageIds.h"
#include "FilerLaunchPageIds.h"
#include "MenuDisplayPageIds.h"
#include "OtherPageIds.h"
#include "PreviewPageIds.h"
#include "RecentFoldersPageIds.h"
#include "SettingsWindowIds.h"
#include "ShortcutPageIds.h"
#include "SpecialPageIds.h"
#include "StartTypePageIds.h"
#include "SusiePluginPageIds.h"
#include "common/WindowLoop.h"

namespace {
// Tab order of the real window; the captions decide how many rows the tabs take, and so the pages' size.
const struct {
    const char* caption;
    int templateId;
} kPages[] = {
    {"ドライブ・フォルダからのメニュー起動", IDD_START_TYPE_PAGE},
    {"メニュー表示", IDD_MENU_DISPLAY_PAGE},
    {"ドライブメニュー", IDD_DRIVE_MENU_PAGE},
    {"ファイル表示", IDD_FILE_DISPLAY_PAGE},
    {"ファイル操作メニュー", IDD_FILE_OPERATION_PAGE},
    {"最近開いたフォルダ", IDD_RECENT_FOLDERS_PAGE},
    {"お気に入りフォルダ", IDD_FAVORITES_PAGE},
    {"ファイラ等起動", IDD_FILER_LAUNCH_PAGE},
    {"Ctrl+Key", IDD_COMMAND_KEYS_PAGE},
    {"プレビュー", IDD_PREVIEW_PAGE},
    {"Susie Plug-in", IDD_SUSIE_PLUGIN_PAGE},
    {"ショートカット作成", IDD_SHORTCUT_PAGE},
    {"その他", IDD_OTHER_PAGE},
    {"特別", IDD_SPECIAL_PAGE},
};
}  // namespace

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int) {
    InitCommonControls();
    HWND window = CreateDialogParamA(instance, MAKEINTRESOURCEA(IDD_SETTINGS), nullptr, FloorWindowProc, 0);
    if (window == nullptr) return 1;
    HWND tabs = GetDlgItem(window, IDC_SETTINGS_TABS);
    HWND first = nullptr;
    int index = 0;
    for (const auto& page : kPages) {
        TCITEMA item = {};
        item.mask = TCIF_TEXT;
        item.pszText = const_cast<char*>(page.caption);
        SendMessageA(tabs, TCM_INSERTITEMA, index++, reinterpret_cast<LPARAM>(&item));
        HWND made = CreateDialogParamA(instance, MAKEINTRESOURCEA(page.templateId), tabs, EmptyDialogProc, 0);
        if (made == nullptr) return 1;
        if (first == nullptr) first = made;
    }
    RECT area;
    GetClientRect(tabs, &area);
    SendMessageA(tabs, TCM_ADJUSTRECT, FALSE, reinterpret_cast<LPARAM>(&area));
    MoveWindow(first, area.left, area.top, area.right - area.left, area.bottom - area.top, TRUE);
    ShowWindow(first, SW_SHOW);

    RunWindowLoop(window);  // the real window's own loop, which shows it
    DestroyWindow(window);
    return 0;
}
