// Takes a picture of every window of CVNSetup.exe as a user meets it, for `make screens`: started inside a
// Wine desktop (which draws the title bars), it installs a copy of the product folder as a user does,
// opens each window in turn and saves each as a BMP of the window alone, title bar included, into the
// folder given as its argument (tools/screens.sh turns them into PNG files).
//
//   ScreenShots.exe <output folder> <product folder>
#include <windows.h>
#include <commctrl.h>

#include <cstdio>
#include <string>

#include "support/InstallJourney.h"
#include "support/Process.h"
#include "support/Registry.h"
#include "support/TempDir.h"

namespace {

std::string g_out;
int g_failures = 0;

void Fail(const std::string& what) {
    std::printf("screens: %s\n", what.c_str());
    ++g_failures;
}

// The window as the screen shows it, read back from the screen so that the title bar Wine draws is there.
void Save(HWND window, const char* name) {
    if (window == nullptr) return Fail(std::string("no window for ") + name);
    SetCursorPos(GetSystemMetrics(SM_CXSCREEN) - 1, GetSystemMetrics(SM_CYSCREEN) - 1);  // no tooltip
    Sleep(700);  // let it paint (another process: nothing to pump for it here)
    RECT r;
    GetWindowRect(window, &r);
    const int w = r.right - r.left, h = r.bottom - r.top;
    HDC screen = GetDC(nullptr);
    HDC memory = CreateCompatibleDC(screen);
    BITMAPINFO info = {};
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    info.bmiHeader.biWidth = w;
    info.bmiHeader.biHeight = h;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 24;
    void* bits = nullptr;
    HBITMAP bitmap = CreateDIBSection(screen, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    HGDIOBJ old = SelectObject(memory, bitmap);
    BitBlt(memory, 0, 0, w, h, screen, r.left, r.top, SRCCOPY);
    GdiFlush();
    const DWORD stride = (static_cast<DWORD>(w) * 3 + 3) & ~3u;
    BITMAPFILEHEADER file = {};
    file.bfType = 0x4D42;
    file.bfOffBits = sizeof file + sizeof info.bmiHeader;
    file.bfSize = file.bfOffBits + stride * h;
    const std::string path = g_out + "\\" + name + ".bmp";
    std::string bytes(reinterpret_cast<const char*>(&file), sizeof file);
    bytes.append(reinterpret_cast<const char*>(&info.bmiHeader), sizeof info.bmiHeader);
    bytes.append(static_cast<const char*>(bits), stride * h);
    WriteFileBytes(path, bytes);
    SelectObject(memory, old);
    DeleteObject(bitmap);
    DeleteDC(memory);
    ReleaseDC(nullptr, screen);
    std::printf("screens: %s %dx%d\n", name, w, h);
}

void Post(HWND window, int id) {
    PostMessageA(window, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), reinterpret_cast<LPARAM>(GetDlgItem(window, id)));
}

// The next box of the process, pictured, then answered.
void SaveAndAnswer(CProcess& process, const char* name, int button) {
    HWND box = process.WaitForBox(30000);
    Save(box, name);
    if (box != nullptr) process.Answer(box, button);
}

// Answers whatever the process asks until it ends: Yes to questions, OK to the rest.
void AnswerAll(CProcess& process) {
    for (DWORD start = GetTickCount(); process.Running() && GetTickCount() - start < 30000;) {
        if (HWND box = process.WaitForBox(500))
            process.Answer(box, (StyleOfBox(box) & MB_TYPEMASK) == MB_YESNO ? IDYES : IDOK);
    }
}

void WaitForEnd(CProcess& process) {
    DWORD code = 0;
    if (!process.WaitForExit(code, 30000)) Fail("a program did not end");
}

const char kInstallTitle[] = "Corvane のインストール";

// The install window of one kind, pictured, then cancelled.
void InstallWindowOnly(const std::string& source, const char* name) {
    CProcess setup(source + "\\CVNSetup.exe", "", source);
    HWND window = setup.WaitForWindow(kInstallTitle);
    Save(window, name);
    if (window != nullptr) Post(window, 1209);
    WaitForEnd(setup);
}

// A new installation: its window, the progress window behind the start type notice, and the boxes.
void Install(const std::string& source, const char* windowName, const char* progressTitle) {
    CProcess setup(source + "\\CVNSetup.exe", "", source);
    HWND window = setup.WaitForWindow(kInstallTitle);
    if (window == nullptr) return Fail("no install window");
    if (windowName != nullptr) Save(window, windowName);
    Post(window, 1210);
    if (windowName != nullptr) {
        HWND notice = setup.WaitForBox(30000);
        Save(notice, "box-notice");
        // The box stands in front of the progress window: moved aside, it leaves that window whole.
        SetWindowPos(notice, nullptr, 0, 0, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
        Save(setup.WaitForWindow(progressTitle), "progress");
        if (notice != nullptr) setup.Answer(notice, IDOK);
        SaveAndAnswer(setup, "box-done", IDOK);
    }
    AnswerAll(setup);
    WaitForEnd(setup);
}

void Settings(const std::string& installed) {
    CProcess set(installed + "\\CVNSetup.exe", "set", installed);
    HWND window = set.WaitForWindow("Corvane の設定");
    if (window == nullptr) return Fail("no settings window");
    const char* const pages[] = {"starttype", "menudisplay", "drivemenu", "filedisplay", "fileoperation",
                                 "recent",    "favorites",   "filer",     "cmdkeys",     "preview",
                                 "susie",     "shortcut",    "other",     "special"};
    for (int i = 0; i < 14; ++i) {
        ShowTab(window, 1003, i);
        char name[64];
        std::snprintf(name, sizeof name, "settings-%02d-%s", i + 1, pages[i]);
        Save(window, name);
    }
    ShowTab(window, 1003, 0);
    Post(window, 1001);
    WaitForEnd(set);
}

void Editor(const std::string& installed) {
    CProcess edit(installed + "\\CVNSetup.exe", "edit", installed);
    HWND window = edit.WaitForWindow("最近開いたフォルダとお気に入りフォルダの編集");
    if (window == nullptr) return Fail("no editor");
    Save(window, "editor-history");  // the most recent folder comes up selected
    HWND recent = GetDlgItem(window, 1231), favourites = GetDlgItem(window, 1236);
    SendMessageA(recent, LB_SETSEL, FALSE, -1);
    SendMessageA(window, WM_COMMAND, MAKEWPARAM(1231, LBN_SELCHANGE), reinterpret_cast<LPARAM>(recent));
    SendMessageA(favourites, LB_SETCURSEL, 1, 0);
    SendMessageA(window, WM_COMMAND, MAKEWPARAM(1236, LBN_SELCHANGE), reinterpret_cast<LPARAM>(favourites));
    Save(window, "editor-favorites");
    Post(window, 1243);
    WaitForEnd(edit);
}

void About(const std::string& installed) {
    CProcess about(installed + "\\CVNSetup.exe", "about", installed);
    HWND window = about.WaitForWindow("Corvane のバージョン情報");
    Save(window, "about");
    if (window != nullptr) Post(window, 1255);
    WaitForEnd(about);
}

// The first question of the uninstall, cancelled: nothing is removed.
void UninstallQuestion(const std::string& installed) {
    CProcess uninstall(installed + "\\CVNSetup.exe", "uninstall", installed);
    SaveAndAnswer(uninstall, "box-uninstall", IDCANCEL);
    WaitForEnd(uninstall);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::printf("usage: ScreenShots.exe <output folder> <product folder>\n");
        return 2;
    }
    g_out = argv[1];
    SetCursorPos(GetSystemMetrics(SM_CXSCREEN) - 1, GetSystemMetrics(SM_CYSCREEN) - 1);
    const std::string source = "C:\\Corvane 1.91";
    CopyProduct(argv[2], source);
    const std::string installed = WindowsDir().substr(0, 3) + "Program Files\\Corvane";
    const char settingsKey[] = "Software\\Velden\\Corvane";

    Install(source, "install-new", "新規インストール");
    InstallWindowOnly(source, "install-overwrite");
    // Another user of the machine: the product is installed, the user has no settings yet.
    DeleteTree(HKEY_CURRENT_USER, settingsKey);
    InstallWindowOnly(source, "install-useradd");
    Install(source, nullptr, nullptr);

    // Folders the menu program has recorded and the user has made favourites, as the lists show them.
    const std::string record = FolderPath(CSIDL_APPDATA) + "\\Velden";
    std::string documents = FolderPath(CSIDL_PERSONAL);
    if (documents.back() == '\\') documents.pop_back();
    WriteFileBytes(record + "\\CVNRecent.lst",
                   installed + "\r\n" + WindowsDir() + "\r\n" + documents + "\r\n" + WindowsDir() + "\\system32\r\n");
    WriteFileBytes(record + "\\CVNFavorites.lst",
                   "c" + documents.substr(1) + "\r\n-\r\nc" + WindowsDir().substr(1) + "\r\n");
    Settings(installed);
    Editor(installed);
    About(installed);
    UninstallQuestion(installed);

    if (HWND tray = FindWindowA("CVNTrayWindow", nullptr)) PostMessageA(tray, WM_CLOSE, 0, 0);
    // The desktop that draws the title bars outlives this program: the script waits for this file instead.
    WriteFileBytes(g_out + "\\done.txt", std::to_string(g_failures));
    return g_failures == 0 ? 0 : 1;
}
