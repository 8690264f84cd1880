// Times one installation of Corvane from outside, the way tools/bench-install.sh compares ours with an
// NSIS installer of the same files:
//   InstallBench ours <product folder copy> <target directory>
//     starts CVNSetup.exe in the copy as a double click would, types the target into the install window,
//     presses the install button, answers the start type notice of a user's first installation and
//     stops the clock when the completion box appears;
//   InstallBench nsis <installer> <product folder> <target directory>
//     runs the installer silently into the target and stops the clock when it ends;
//   InstallBench nsis-ui <installer> <product folder> <target directory>
//     runs the same installer with its pages, as a user does: the target comes as its default (/D=),
//     the page's button (Install, then Close) is pressed each time it is enabled with a new caption,
//     and the clock stops when the installer ends;
//   InstallBench floor <floor program>
//     starts the install window's floor (bench/InstallFloor.cpp: template 130 alone) as a double click
//     would, stops the clock when its window is visible, and closes it;
//   InstallBench warm
//     brings a fresh Wine prefix to where a running Windows is before either is timed: its COM service
//     runs, the shell link object has been made once, a window has been shown (the desktop itself is
//     kept by bench/KeepDesktop.cpp).
// Both then check that the 22 files arrived byte for byte and the three shortcuts and the uninstall
// entry exist, so that a run that went wrong is never counted. Prints one line:
//   <kind> total_ms=<process start to done> [window_ms=<start to install window> click_ms=<click to done>]
// (nsis-ui: total_ms and window_ms, the start to its first page; floor: window_ms alone)
#include <windows.h>
#include <ole2.h>
#include <shlobj.h>

#include <cstdio>
#include <string>

#include "support/BoxResponder.h"
#include "support/InstallJourney.h"
#include "support/Process.h"
#include "support/TempDir.h"

namespace {

// The journeys' texts and their way of pressing the install button, the same here as there.
struct Journey : CInstallJourney {
    using CInstallJourney::kDone;
    using CInstallJourney::kEntry;
    using CInstallJourney::kStartTypeNotice;
    using CInstallJourney::kWindowTitle;
    using CInstallJourney::PressInstall;
    void TestBody() override {}
};
constexpr int kInstallDirEdit = 1204;
constexpr DWORD kTimeoutMs = 60000;
// Each wait for a window or box of ours may be late by up to this much: NSIS's end is seen at once.
constexpr DWORD kPollMs = 5;
constexpr double kRepressMs = 3000;

double NowMs() {
    LARGE_INTEGER frequency, now;
    QueryPerformanceFrequency(&frequency);
    QueryPerformanceCounter(&now);
    return 1000.0 * static_cast<double>(now.QuadPart) / static_cast<double>(frequency.QuadPart);
}

int Fail(const std::string& what) {
    std::fprintf(stderr, "InstallBench: %s\n", Utf8(what).c_str());
    return 2;
}

// What both installers must have left; "" when all is there.
std::string MissingResult(const std::string& package, const std::string& target) {
    for (const char* name : kPackageFiles) {
        std::string bytes = ReadFileBytes(target + "\\" + name);
        if (bytes.empty() || bytes != ReadFileBytes(package + "\\" + name)) return target + "\\" + name;
    }
    const std::string desktop = FolderPath(CSIDL_DESKTOPDIRECTORY);
    for (const std::string& link : {FolderPath(CSIDL_STARTUP) + "\\CVNTray.lnk", desktop + "\\My Documents.lnk",
                                    desktop + "\\Drive List.lnk"}) {
        if (!FileExists(link)) return link;
    }
    HKEY key = nullptr;
    if (RegOpenKeyExA(HKEY_CURRENT_USER, Journey::kEntry, 0, KEY_READ, &key) != ERROR_SUCCESS) return Journey::kEntry;
    char dir[MAX_PATH] = "";
    DWORD size = sizeof dir;
    LONG read = RegQueryValueExA(key, "InstallDir", nullptr, nullptr, reinterpret_cast<BYTE*>(dir), &size);
    RegCloseKey(key);
    if (read != ERROR_SUCCESS || target != dir) return std::string(Journey::kEntry) + " InstallDir";
    return "";
}

int RunOurs(const std::string& copy, const std::string& target) {
    double start = NowMs();
    CProcess setup(copy + "\\CVNSetup.exe", "", copy);
    if (!setup.Started()) return Fail("CVNSetup.exe did not start");
    setup.SetPollInterval(kPollMs);
    HWND window = setup.WaitForWindow(Journey::kWindowTitle, kTimeoutMs);
    if (window == nullptr) return Fail("the install window did not appear");
    double shown = NowMs();
    SendDlgItemMessageA(window, kInstallDirEdit, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(target.c_str()));
    double click = NowMs();
    Journey::PressInstall(window);
    double done = 0;
    while (done == 0) {
        HWND box = setup.WaitForBox(kTimeoutMs);
        if (box == nullptr) return Fail("no completion box");
        double at = NowMs();
        ShownBox shown = setup.Answer(box, IDOK);
        if (shown.text == Journey::kDone)
            done = at;
        else if (shown.text != Journey::kStartTypeNotice)
            return Fail("unexpected box: " + shown.text);
    }
    DWORD code = 99;
    if (!setup.WaitForExit(code, kTimeoutMs) || code != 0) return Fail("CVNSetup.exe did not end well");
    std::string missing = MissingResult(copy, target);
    if (!missing.empty()) return Fail("not installed: " + missing);
    std::printf("ours total_ms=%.1f window_ms=%.1f click_ms=%.1f\n", done - start, shown - start, done - click);
    return 0;
}

int RunNsis(const std::string& installer, const std::string& package, const std::string& target) {
    double start = NowMs();
    // NSIS takes the directory as the last argument, unquoted even with spaces.
    CProcess nsis(installer, "/S /D=" + target, target.substr(0, 3));
    if (!nsis.Started()) return Fail("the NSIS installer did not start");
    DWORD code = 99;
    if (!nsis.WaitForExit(code, kTimeoutMs)) return Fail("the NSIS installer did not end");
    double done = NowMs();
    if (code != 0) return Fail("the NSIS installer failed: " + std::to_string(code));
    std::string missing = MissingResult(package, target);
    if (!missing.empty()) return Fail("not installed: " + missing);
    std::printf("nsis total_ms=%.1f\n", done - start);
    return 0;
}

int RunFloor(const std::string& program) {
    double start = NowMs();
    const std::string folder = program.substr(0, program.rfind('\\'));
    CProcess floor(program, "", folder);
    if (!floor.Started()) return Fail("the floor did not start");
    floor.SetPollInterval(kPollMs);
    HWND window = floor.WaitForWindow(Journey::kWindowTitle, kTimeoutMs);
    if (window == nullptr) return Fail("the floor's window did not appear");
    double shown = NowMs();
    PostMessageA(window, WM_CLOSE, 0, 0);
    DWORD code = 99;
    if (!floor.WaitForExit(code, kTimeoutMs) || code != 0) return Fail("the floor did not end well");
    std::printf("floor window_ms=%.1f\n", shown - start);
    return 0;
}

// The classic NSIS window: a dialog whose button 1 is the page's Next/Install/Close button; it is disabled
// while the files are copied and comes back as Close. Pressing it once per caption never presses a page
// twice, even when the next page has not yet replaced the one just pressed; only a press that seconds later
// has still changed nothing is made again.
int RunNsisUi(const std::string& installer, const std::string& package, const std::string& target) {
    double start = NowMs();
    CProcess nsis(installer, "/D=" + target, target.substr(0, 3));
    if (!nsis.Started()) return Fail("the NSIS installer did not start");
    nsis.SetPollInterval(kPollMs);
    HWND window = nsis.WaitForWindow(nullptr, kTimeoutMs);
    if (window == nullptr) return Fail("the NSIS window did not appear");
    double shown = NowMs();
    std::string pressed;
    double pressedAt = 0;
    int presses = 0;
    DWORD code = 99;
    while (!nsis.WaitForExit(code, kPollMs)) {
        if (NowMs() - start > kTimeoutMs) return Fail("the NSIS installer did not end");
        HWND button = GetDlgItem(window, IDOK);
        if (button == nullptr || !IsWindowVisible(button) || !IsWindowEnabled(button)) continue;
        char caption[64] = "";
        GetWindowTextA(button, caption, sizeof caption);
        // A press the page did not take (on a busy machine it can come before the page is ready) leaves the
        // button enabled with its caption: it is pressed again once that has lasted kRepressMs.
        if (pressed == caption && NowMs() - pressedAt < kRepressMs) continue;
        pressed = caption;
        pressedAt = NowMs();
        ++presses;
        PostMessageA(window, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), reinterpret_cast<LPARAM>(button));
    }
    double done = NowMs();
    if (code != 0) return Fail("the NSIS installer failed: " + std::to_string(code));
    if (presses < 1) return Fail("the NSIS installer ended before its Install button was pressed");
    std::string missing = MissingResult(package, target);
    if (!missing.empty()) return Fail("not installed: " + missing);
    std::printf("nsis-ui total_ms=%.1f window_ms=%.1f presses=%d\n", done - start, shown - start, presses);
    return 0;
}

// What Windows has running before anyone installs; Wine starts it with the first program that needs it.
// A window with a Japanese font and an edit box, as both installers show.
int Warm() {
    OleInitialize(nullptr);
    IShellLinkA* link = nullptr;
    if (SUCCEEDED(CoCreateInstance(CLSID_ShellLink, nullptr, CLSCTX_INPROC_SERVER, IID_IShellLinkA,
                                   reinterpret_cast<void**>(&link))))
        link->Release();
    HWND window = CreateWindowA("STATIC", "warm", WS_OVERLAPPEDWINDOW, 0, 0, 300, 200, nullptr, nullptr,
                                nullptr, nullptr);
    HFONT font = CreateFontA(-12, 0, 0, 0, FW_NORMAL, 0, 0, 0, SHIFTJIS_CHARSET, 0, 0, 0, 0, "ＭＳ Ｐゴシック");
    for (const char* type : {"EDIT", "BUTTON", "STATIC"}) {
        HWND child = CreateWindowA(type, "あいう", WS_CHILD | WS_VISIBLE | (type[0] == 'E' ? WS_BORDER : 0), 10,
                                   10 + 30 * (type[0] != 'E') + 30 * (type[0] == 'S'), 200, 24, window, nullptr,
                                   nullptr, nullptr);
        SendMessageA(child, WM_SETFONT, reinterpret_cast<WPARAM>(font), TRUE);
        if (type[0] == 'E') SetFocus(child);
    }
    ShowWindow(window, SW_SHOWNORMAL);
    UpdateWindow(window);
    MSG msg;
    while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessageA(&msg);
    DestroyWindow(window);
    DeleteObject(font);
    OleUninitialize();
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    const std::string kind = argc > 1 ? argv[1] : "";
    if (kind == "ours" && argc == 4) return RunOurs(argv[2], argv[3]);
    if (kind == "nsis" && argc == 5) return RunNsis(argv[2], argv[3], argv[4]);
    if (kind == "nsis-ui" && argc == 5) return RunNsisUi(argv[2], argv[3], argv[4]);
    if (kind == "floor" && argc == 3) return RunFloor(argv[2]);
    if (kind == "warm" && argc == 2) return Warm();
    std::fprintf(stderr,
                 "usage: InstallBench ours <product folder copy> <target>\n"
                 "       InstallBench nsis <installer> <product folder> <target>\n"
                 "       InstallBench nsis-ui <installer> <product folder> <target>\n"
                 "       InstallBench floor <floor program>\n"
                 "       InstallBench warm\n");
    return 2;
}
