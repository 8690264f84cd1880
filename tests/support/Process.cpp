// Process-level test driver.
#include "support/Process.h"

#include <gtest/gtest.h>
#include <shellapi.h>

#include <commctrl.h>

#include <cstdlib>

namespace {

// An unset variable yields "" rather than a bare "Z:", since WindowsPath only sees a real value.
std::string EnvPath(const char* name) {
    const char* value = std::getenv(name);
    return value != nullptr ? WindowsPath(value) : std::string();
}

// The pid whose windows count. In box mode only unanswered message boxes match, otherwise the
// title, with any title when it is null. found stays null when nothing matches.
struct Search {
    DWORD pid;
    const char* title;
    bool boxes;
    const std::vector<HWND>* answered;
    HWND found;
};

// Returning FALSE stops EnumWindows at the first match, and TRUE goes on. Hidden windows and those
// of other processes never match, and an answered box is passed over because it may still be
// visible for a moment.
BOOL CALLBACK FindOf(HWND window, LPARAM lp) {
    Search* s = reinterpret_cast<Search*>(lp);
    DWORD pid = 0;
    GetWindowThreadProcessId(window, &pid);
    if (pid != s->pid || !IsWindowVisible(window)) return TRUE;
    if (s->boxes) {
        if (!IsMessageBox(window)) return TRUE;
        for (HWND done : *s->answered) {
            if (done == window) return TRUE;
        }
    } else if (s->title != nullptr) {
        char title[512] = "";
        GetWindowTextA(window, title, sizeof title);
        if (lstrcmpA(title, s->title) != 0) return TRUE;
    }
    s->found = window;
    return FALSE;
}

// s is taken by value, so the callback writes found into this copy and Poll can reuse its own
// Search on every round.
HWND FindNow(Search s) {
    EnumWindows(FindOf, reinterpret_cast<LPARAM>(&s));
    return s.found;
}

// Looks at least once even when timeoutMs is 0. The unsigned difference of GetTickCount stays
// right across its wraparound.
HWND Poll(const Search& s, DWORD timeoutMs, DWORD intervalMs) {
    DWORD start = GetTickCount();
    do {
        if (HWND found = FindNow(s)) return found;
        Sleep(intervalMs);  // another process: nothing to pump for it here
    } while (GetTickCount() - start < timeoutMs);
    return nullptr;
}

}  // namespace

HWND FindProcessBox(DWORD pid, const std::vector<HWND>& answered) {
    return FindNow({pid, nullptr, true, &answered, nullptr});
}

HWND FindProcessWindow(DWORD pid, const char* title) { return FindNow({pid, title, false, nullptr, nullptr}); }

HWND ShowTab(HWND dialog, int tabControlId, int index) {
    HWND tabs = GetDlgItem(dialog, tabControlId);
    auto selected = [tabs] { return static_cast<int>(SendMessageA(tabs, TCM_GETCURSEL, 0, 0)); };
    // Each try posts one arrow key toward the wanted tab and waits up to 5 s for the selection to
    // move. For example, going from 0 to 2 takes two VK_RIGHT presses. At most 40 tries are made.
    for (int tries = 0; selected() != index && tries < 40; ++tries) {
        const int current = selected();
        PostMessageA(tabs, WM_KEYDOWN, current < index ? VK_RIGHT : VK_LEFT, 0);
        for (DWORD start = GetTickCount(); selected() == current && GetTickCount() - start < 5000;) Sleep(20);
    }
    EXPECT_EQ(index, selected());
    // The page may turn visible after the selection changes, so the tab control's children are
    // looked over again every 20 ms for up to 5 s. The first visible one is returned.
    for (DWORD start = GetTickCount(); GetTickCount() - start < 5000; Sleep(20)) {
        for (HWND page = GetWindow(tabs, GW_CHILD); page != nullptr; page = GetWindow(page, GW_HWNDNEXT)) {
            if (IsWindowVisible(page)) return page;
        }
    }
    ADD_FAILURE() << "no page on show for tab " << index;
    return nullptr;
}

void RestartWindows() {
    char system[MAX_PATH] = "";
    GetSystemDirectoryA(system, sizeof system);
    // Only the end of wineboot -r is checked, not its exit code.
    CProcess boot(std::string(system) + "\\wineboot.exe", "-r", system);
    DWORD exitCode = 1;
    ASSERT_TRUE(boot.WaitForExit(exitCode)) << "wineboot -r did not end";
}

std::unique_ptr<CProcess> HoldFile(const std::string& path) {
    char self[MAX_PATH] = "";
    GetModuleFileNameA(nullptr, self, sizeof self);
    std::string helper = self;
    helper = helper.substr(0, helper.find_last_of('\\') + 1) + "FileHolder.exe";  // beside the test program
    static int serial = 0;
    // The event is named by process id and a counter, so each hold gets an event of its own. It is
    // manual-reset and starts unset. Only a signal within 10 s counts as the file being held.
    std::string event = "CVNTestHold_" + std::to_string(GetCurrentProcessId()) + "_" + std::to_string(++serial);
    HANDLE ready = CreateEventA(nullptr, TRUE, FALSE, event.c_str());
    auto holder = std::make_unique<CProcess>(helper, event + " \"" + path + "\"");
    EXPECT_TRUE(holder->Started() && WaitForSingleObject(ready, 10000) == WAIT_OBJECT_0) << "not held: " << path;
    CloseHandle(ready);
    return holder;
}

// Copies this process's token and lists the shutdown privilege as the single one to delete.
// CreateRestrictedToken is found at run time. When any step fails, an expectation fails and a null
// handle comes back.
UniqueHandle TokenWithoutShutdownRight() {
    HANDLE own = nullptr;
    EXPECT_TRUE(OpenProcessToken(GetCurrentProcess(), TOKEN_ALL_ACCESS, &own));
    UniqueHandle ownToken(own);
    LUID_AND_ATTRIBUTES shutdown = {};
    LookupPrivilegeValueA(nullptr, "SeShutdownPrivilege", &shutdown.Luid);
    // Not in the headers of Windows 95's and NT 4.0's level, which the program is built for.
    using CreateRestricted =
        BOOL(WINAPI*)(HANDLE, DWORD, DWORD, void*, DWORD, LUID_AND_ATTRIBUTES*, DWORD, void*, HANDLE*);
    auto create = reinterpret_cast<CreateRestricted>(
        reinterpret_cast<void*>(GetProcAddress(GetModuleHandleA("advapi32"), "CreateRestrictedToken")));
    HANDLE restricted = nullptr;
    EXPECT_TRUE(create != nullptr && create(own, 0, 0, nullptr, 1, &shutdown, 0, nullptr, &restricted));
    return UniqueHandle(restricted);
}

// Moves the real wineboot.exe aside to ".kept", replacing any earlier kept copy. It then writes a
// 10-byte text file under the original name, which cannot start as a program.
CRestartRefused::CRestartRefused() {
    char system[MAX_PATH] = "";
    GetSystemDirectoryA(system, sizeof system);
    m_program = std::string(system) + "\\wineboot.exe";
    m_kept = m_program + ".kept";
    EXPECT_TRUE(MoveFileExA(m_program.c_str(), m_kept.c_str(), MOVEFILE_REPLACE_EXISTING));
    HANDLE file = CreateFileA(m_program.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
    DWORD written = 0;
    EXPECT_TRUE(WriteFile(file, "no program", 10, &written, nullptr));
    CloseHandle(file);
}

CRestartRefused::~CRestartRefused() {
    // Moves the kept program back over the text file.
    EXPECT_TRUE(MoveFileExA(m_kept.c_str(), m_program.c_str(), MOVEFILE_REPLACE_EXISTING)) << "wineboot is lost";
}

// A path that already has a drive letter, such as "C:\x", is returned unchanged. Any other path
// gets "Z:" in front and backslashes for slashes, so "/home/a" becomes "Z:\home\a".
std::string WindowsPath(const std::string& unixPath) {
    if (unixPath.size() > 1 && unixPath[1] == ':') return unixPath;
    std::string path = "Z:" + unixPath;
    for (char& c : path) {
        if (c == '/') c = '\\';
    }
    return path;
}

std::string PackageDir() { return EnvPath("CVN_PACKAGE"); }

CProcess::CProcess(const std::string& program, const std::string& arguments, const std::string& currentDir,
                   HANDLE token) {
    std::string dir = currentDir.empty() ? PackageDir() : currentDir;
    // The program is quoted so a path with spaces stays one word. &commandLine[0] is passed
    // because CreateProcess needs a writable buffer.
    std::string commandLine = "\"" + program + "\"" + (arguments.empty() ? "" : " " + arguments);
    STARTUPINFOA startup = {};
    startup.cb = sizeof startup;
    BOOL started = token != nullptr ? CreateProcessAsUserA(token, program.c_str(), &commandLine[0], nullptr, nullptr,
                                                           FALSE, 0, nullptr, dir.c_str(), &startup, &m_info)
                                    : CreateProcessA(program.c_str(), &commandLine[0], nullptr, nullptr, FALSE, 0,
                                                     nullptr, dir.c_str(), &startup, &m_info);
    // After a failed start m_info is all zero, so Started and Running report false and the
    // destructor does nothing.
    if (!started) m_info = {};
}

CProcess::~CProcess() {
    if (m_info.hProcess == nullptr) return;
    // A process still running is ended with exit code 99 and given up to 5 s to go before both
    // handles are closed.
    if (Running()) {
        TerminateProcess(m_info.hProcess, 99);
        WaitForSingleObject(m_info.hProcess, 5000);
    }
    CloseHandle(m_info.hThread);
    CloseHandle(m_info.hProcess);
}

bool CProcess::Running() const {
    return m_info.hProcess != nullptr && WaitForSingleObject(m_info.hProcess, 0) == WAIT_TIMEOUT;
}

HWND CProcess::WaitForBox(DWORD timeoutMs) {
    Search s = {m_info.dwProcessId, nullptr, true, &m_answered, nullptr};
    return Poll(s, timeoutMs, m_pollMs);
}

HWND CProcess::WaitForWindow(const char* title, DWORD timeoutMs) {
    Search s = {m_info.dwProcessId, title, false, &m_answered, nullptr};
    return Poll(s, timeoutMs, m_pollMs);
}

ShownBox CProcess::Answer(HWND box, int button) {
    // The box is read before the press because it goes away after it. Listing it in m_answered
    // keeps WaitForBox from returning it again while it lingers. The post does not wait for the
    // click to be handled.
    ShownBox shown = ReadMessageBox(box);
    m_answered.push_back(box);
    PostMessageA(box, WM_COMMAND, button, 0);
    return shown;
}

bool CProcess::WaitForExit(DWORD& exitCode, DWORD timeoutMs) {
    // Returns false both for a process that never started and on timeout. exitCode is written only
    // on success.
    if (m_info.hProcess == nullptr || WaitForSingleObject(m_info.hProcess, timeoutMs) != WAIT_OBJECT_0) return false;
    return GetExitCodeProcess(m_info.hProcess, &exitCode) != FALSE;
}

CSetupProcess::CSetupProcess(const std::string& word, const std::string& currentDir, HANDLE token)
    : CProcess(PackageDir() + "\\CVNSetup.exe", word, currentDir, token) {}

// Asks the shell for the default action (verb null) or a verb of a folder or drive, as Explorer would,
// and returns what the menu program says it was asked to open ("" when it did not start).
std::string ShellOpens(const char* shellClass, const char* verb, const std::string& target) {
    SHELLEXECUTEINFOA info = {};
    info.cbSize = sizeof info;
    // NO_UI makes a failure come back as false instead of as a dialog, and NOCLOSEPROCESS supplies
    // the handle waited on below.
    info.fMask = SEE_MASK_CLASSNAME | SEE_MASK_NOCLOSEPROCESS | SEE_MASK_FLAG_NO_UI;
    info.lpClass = shellClass;
    info.lpVerb = verb;
    info.lpFile = target.c_str();
    info.nShow = SW_SHOWNORMAL;
    if (!ShellExecuteExA(&info) || info.hProcess == nullptr) return "";
    std::string opened;
    // Up to 250 rounds of 20 ms, about 5 s, wait for a "CVNMain" window whose item 100 holds text.
    // That text is the answer, and the window is then asked to close.
    for (int i = 0; i < 250 && opened.empty(); ++i) {
        HWND menu = FindWindowA(nullptr, "CVNMain");
        char text[MAX_PATH] = "";
        if (menu != nullptr && GetDlgItemTextA(menu, 100, text, sizeof text) > 0) {
            opened = text;
            PostMessageA(menu, WM_CLOSE, 0, 0);
        }
        if (opened.empty()) Sleep(20);  // another process is starting
    }
    WaitForSingleObject(info.hProcess, 5000);
    CloseHandle(info.hProcess);
    return opened;
}
