// CVNTray: the small resident part of Corvane. It keeps one hidden window per user so that the setup
// program can find it (through the handle it leaves in the registry), tell it that the settings changed,
// and close it before replacing files.
#include <windows.h>
#include <shellapi.h>

#include <cstring>

#include "common/Text.h"

namespace {

const char kWindowClass[] = "CVNTrayWindow";
const char kSettingsKey[] = "Software\\Velden\\Corvane";
const char kHandleValue[] = "CVNTrayHandle";

// Sent by the setup program with SendMessage after every save of the settings.
const UINT kSettingsChanged = WM_USER + 2;
const WPARAM kSettingsChangedCode = 10;

const UINT kTrayCallback = WM_APP + 1;
const UINT kTrayIconId = 1;
const UINT kCmdSettings = 1001;
const UINT kCmdExit = 1002;

UINT g_taskbarCreated = 0;
bool g_iconShown = false;
DWORD g_settingsCount = 0;  // number of values seen at the last read of the settings key

// The tray has no options of its own yet; reading the key is enough to show that a change arrives
// and to keep the tooltip telling how many settings are in effect.
void ReadSettings() {
    HKEY key;
    DWORD count = 0;
    if (RegOpenKeyExA(HKEY_CURRENT_USER, kSettingsKey, 0, KEY_QUERY_VALUE, &key) == ERROR_SUCCESS) {
        if (RegQueryInfoKeyA(key, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, &count, nullptr, nullptr,
                             nullptr, nullptr) != ERROR_SUCCESS)
            count = 0;
        RegCloseKey(key);
    }
    g_settingsCount = count;
}

void FillTip(NOTIFYICONDATAA& nid) {
    int n = FormatText(nid.szTip, sizeof nid.szTip, "Corvane (設定 %lu 件)", (unsigned long)g_settingsCount);
    if (n < 0 || (size_t)n >= sizeof nid.szTip) FormatText(nid.szTip, sizeof nid.szTip, "Corvane");
}

void ShowIcon(HWND hwnd, DWORD message) {
    NOTIFYICONDATAA nid;
    memset(&nid, 0, sizeof nid);
    nid.cbSize = NOTIFYICONDATAA_V2_SIZE;
    nid.hWnd = hwnd;
    nid.uID = kTrayIconId;
    nid.uFlags = NIF_ICON | NIF_MESSAGE | NIF_TIP;
    nid.uCallbackMessage = kTrayCallback;
    nid.hIcon = LoadIconA(nullptr, (LPCSTR)IDI_APPLICATION);
    FillTip(nid);
    if (Shell_NotifyIconA(message, &nid) && message == NIM_ADD) g_iconShown = true;
}

void HideIcon(HWND hwnd) {
    if (!g_iconShown) return;
    NOTIFYICONDATAA nid;
    memset(&nid, 0, sizeof nid);
    nid.cbSize = NOTIFYICONDATAA_V2_SIZE;
    nid.hWnd = hwnd;
    nid.uID = kTrayIconId;
    Shell_NotifyIconA(NIM_DELETE, &nid);
    g_iconShown = false;
}

// Folder of this program, with its trailing backslash. Walks by characters, because a Japanese folder
// name can hold 0x5C as the second byte of a character.
bool OwnFolder(char* out, size_t size) {
    char path[MAX_PATH];
    DWORD len = GetModuleFileNameA(nullptr, path, sizeof path);
    if (len == 0 || len >= sizeof path) return false;
    char* afterSlash = nullptr;
    for (char* p = path; *p; p = CharNextA(p))
        if (*p == '\\' || *p == '/') afterSlash = p + 1;
    if (!afterSlash) return false;
    *afterSlash = '\0';
    int n = FormatText(out, size, "%s", path);
    return n >= 0 && (size_t)n < size;
}

void RunSettings(HWND hwnd) {
    char folder[MAX_PATH];
    char exe[MAX_PATH];
    if (!OwnFolder(folder, sizeof folder)) return;
    int n = FormatText(exe, sizeof exe, "%sCVNSetup.exe", folder);
    if (n < 0 || (size_t)n >= sizeof exe) return;
    if ((INT_PTR)ShellExecuteA(hwnd, "open", exe, "set", folder, SW_SHOWNORMAL) <= 32)
        MessageBoxA(hwnd, "設定プログラム CVNSetup.exe を起動できません。", "Corvane", MB_OK | MB_ICONWARNING);
}

void ShowMenu(HWND hwnd) {
    HMENU menu = CreatePopupMenu();
    if (!menu) return;
    AppendMenuA(menu, MF_STRING, kCmdSettings, "設定");
    AppendMenuA(menu, MF_SEPARATOR, 0, nullptr);
    AppendMenuA(menu, MF_STRING, kCmdExit, "終了");
    POINT pt;
    GetCursorPos(&pt);
    // Without the foreground the menu would not go away when the user clicks elsewhere.
    SetForegroundWindow(hwnd);
    UINT cmd = TrackPopupMenu(menu, TPM_RETURNCMD | TPM_RIGHTBUTTON | TPM_NONOTIFY, pt.x, pt.y, 0, hwnd, nullptr);
    PostMessageA(hwnd, WM_NULL, 0, 0);
    DestroyMenu(menu);
    if (cmd == kCmdSettings)
        RunSettings(hwnd);
    else if (cmd == kCmdExit)
        PostMessageA(hwnd, WM_CLOSE, 0, 0);
}

LRESULT CALLBACK WndProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
    switch (msg) {
    case kSettingsChanged:
        if (wp == kSettingsChangedCode) {
            ReadSettings();
            if (g_iconShown) ShowIcon(hwnd, NIM_MODIFY);
        }
        return 0;
    case kTrayCallback:
        if (lp == WM_RBUTTONUP || lp == WM_CONTEXTMENU) ShowMenu(hwnd);
        return 0;
    case WM_CLOSE: DestroyWindow(hwnd); return 0;
    case WM_DESTROY:
        HideIcon(hwnd);
        PostQuitMessage(0);
        return 0;
    default:
        // Explorer restarted: the notification area forgot our icon.
        if (g_taskbarCreated && msg == g_taskbarCreated) {
            g_iconShown = false;
            ShowIcon(hwnd, NIM_ADD);
            return 0;
        }
        break;
    }
    return DefWindowProcA(hwnd, msg, wp, lp);
}

void StoreHandle(HWND hwnd) {
    HKEY key;
    if (RegCreateKeyExA(HKEY_CURRENT_USER, kSettingsKey, 0, nullptr, 0, KEY_SET_VALUE, nullptr, &key, nullptr) !=
        ERROR_SUCCESS)
        return;
    // Window handles fit in 32 bits on every Windows, so the DWORD is enough for 64-bit readers too.
    DWORD value = (DWORD)(UINT_PTR)hwnd;
    RegSetValueExA(key, kHandleValue, 0, REG_DWORD, (const BYTE*)&value, sizeof value);
    RegCloseKey(key);
}

}  // namespace

int WINAPI WinMain(HINSTANCE inst, HINSTANCE, LPSTR, int) {
    // One tray per user: a second start (at logon and again after setup, say) just leaves.
    if (FindWindowA(kWindowClass, nullptr)) return 0;

    WNDCLASSA wc;
    memset(&wc, 0, sizeof wc);
    wc.lpfnWndProc = WndProc;
    wc.hInstance = inst;
    wc.hIcon = LoadIconA(nullptr, (LPCSTR)IDI_APPLICATION);
    wc.hCursor = LoadCursorA(nullptr, (LPCSTR)IDC_ARROW);
    wc.lpszClassName = kWindowClass;
    if (!RegisterClassA(&wc)) return 1;

    // A plain hidden top-level window rather than a message-only one: the setup program and
    // broadcasts (TaskbarCreated) must be able to reach it.
    HWND hwnd = CreateWindowExA(WS_EX_TOOLWINDOW, kWindowClass, "Corvane", WS_POPUP, 0, 0, 0, 0, nullptr, nullptr, inst,
                                nullptr);
    if (!hwnd) return 1;

    ReadSettings();
    StoreHandle(hwnd);
    g_taskbarCreated = RegisterWindowMessageA("TaskbarCreated");
    ShowIcon(hwnd, NIM_ADD);

    MSG m;
    while (GetMessageA(&m, nullptr, 0, 0) > 0) {
        TranslateMessage(&m);
        DispatchMessageA(&m);
    }
    return (int)m.wParam;
}
