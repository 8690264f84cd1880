// The installed state the uninstall tests start from, and the journeys through the boxes.
#include "uninstall/InstalledProduct.h"

#include <gtest/gtest.h>

#include <commctrl.h>

#include "common/StrList.h"
#include "product/ShellRegistration.h"
#include "product/Shortcut.h"
#include "support/BoxResponder.h"

// The product's settings key under HKEY_CURRENT_USER. The tests check it to see whether the user
// part was removed, and StartTray polls it for the tray's handle value.
const char kSettingsKey[] = "Software\\Velden\\Corvane";
// The constructor writes this entry under the context's machine root. The destructor deletes it
// under both HKEY_LOCAL_MACHINE and HKEY_CURRENT_USER, since a test also creates it in the user's
// root.
const char kUninstallKey[] = "SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\Corvane";
const char kClsidKey[] = "CLSID\\{5B1C7A40-3E2D-4F61-8A9B-2C4D6E8F0A13}";

const char kUninstallTitle[] = "アンインストール";
const char kUserUninstallTitle[] = "ユーザ追加アンインストール";
const char kOthersQuestion[] = "他のユーザでまだインストールしていますか";
const char kListsQuestion[] = "履歴、お気に入りファイルを削除していいですか";
const char kRestartQuestion[] = "アンインストール完了のためには再起動が必要です。\n\n今すぐ再起動しますか";

std::string ShortcutQuestion(const std::string& path) { return path + " を削除していいですか"; }

// Three buttons with the second as the default. A progress of -1 means no bar position is checked
// behind this box.
JourneyBox Others(int press) { return {kOthersQuestion, "Corvane", "Yes No Cancel", press, -1, true}; }
// progress is the bar position the progress window must show while this box is up. whileShown runs
// before the answer is posted, so a test can inspect the system while the box holds the program.
JourneyBox Lists(int press, int progress, std::function<void()> whileShown) {
    return {kListsQuestion, "Corvane", "Yes No", press, progress, false, whileShown};
}
JourneyBox Shortcut(const std::string& path, int press, std::function<void()> whileShown) {
    // Every shortcut question expects the bar at 80.
    return {ShortcutQuestion(path), "Corvane", "Yes No", press, 80, false, whileShown};
}
// The restart question expects the bar at 90. The fields left out of the braces keep their
// defaults, so no action runs while it is shown.
JourneyBox RestartQuestion(int press) { return {kRestartQuestion, "Corvane", "Yes No", press, 90}; }
// The shared-files question expects the bar at 20.
JourneyBox SharedFiles(const std::string& installDir, int press, std::function<void()> whileShown) {
    return {installDir + " のファイルを削除していいですか\n（他のユーザと共有の場合は削除してはいけません）",
            "Corvane",
            "Yes No",
            press,
            20,
            false,
            whileShown};
}
// A refusal is titled with the program file name and has only OK.
JourneyBox Refusal(const std::string& text) { return {text, "CVNSetup.exe", "OK", IDOK}; }

namespace {

const char kSessionManager[] = "System\\CurrentControlSet\\Control\\Session Manager";
const char kPendingMovesValue[] = "PendingFileRenameOperations";
const char* const kHandlerClasses[] = {"Directory", "*", "lnkfile", "InternetShortcut", "piffile"};

std::string HandlerKey(const char* cls) { return std::string(cls) + "\\shellex\\ContextMenuHandlers\\CVNListMenu"; }

// Removes the pending rename list so that each test starts with none; a key that cannot be opened
// is ignored.
void DeletePendingMoves() {
    HKEY key;
    if (RegOpenKeyExA(HKEY_LOCAL_MACHINE, kSessionManager, 0, KEY_SET_VALUE, &key) != ERROR_SUCCESS) return;
    RegDeleteValueA(key, kPendingMovesValue);
    RegCloseKey(key);
}

// Writes a one-line list through the same list class the program's common code uses, so the file
// has the format the program reads.
void WriteList(const std::string& path, const char* line) {
    CStrList list;
    list.Add(line);
    list.SaveToFile(path.c_str());
}

// A box of whichever other process shows one, and that process.
struct BoxSearch {
    DWORD pid;
    HWND found;
};

// The position of the progress bar in the process's progress window, -1 when there is none.
int ProgressOf(DWORD pid, const std::string& title) {
    HWND window = FindProcessWindow(pid, title.c_str());
    if (window == nullptr) return -1;
    return static_cast<int>(SendDlgItemMessageA(window, 1220, PBM_GETPOS, 0, 0));
}

// Answers the boxes of one process, then waits for it to end without another box.
void Journey(DWORD pid, HANDLE process, const std::vector<JourneyBox>& boxes, const std::string& progressTitle) {
    // Holds every box already handled, because a posted WM_COMMAND closes its box only later.
    // Passing the list to FindProcessBox keeps an answered box that is still on screen from being
    // returned again.
    std::vector<HWND> answered;
    for (const JourneyBox& box : boxes) {
        SCOPED_TRACE("box \"" + Utf8(box.text) + "\"");
        HWND shown = nullptr;
        // Polls every 20 ms for up to 15 seconds. The wait stops early once the process has ended,
        // so a program that exits instead of asking fails at once.
        for (DWORD start = GetTickCount(); shown == nullptr && GetTickCount() - start < 15000; Sleep(20)) {
            shown = FindProcessBox(pid, answered);
            if (shown == nullptr && WaitForSingleObject(process, 0) == WAIT_OBJECT_0) break;
        }
        ASSERT_NE(nullptr, shown) << "the box did not come";
        ShownBox read = ReadMessageBox(shown);
        EXPECT_EQ(Utf8(box.text), Utf8(read.text));
        EXPECT_EQ(box.title, read.title);
        EXPECT_EQ(box.buttons, ButtonsOf(read.style));
        // true requires MB_DEFBUTTON2 as the default; false fails only when the second button is
        // the default.
        EXPECT_EQ(box.secondIsDefault, (read.style & MB_DEFMASK) == MB_DEFBUTTON2);
        // The bar is read while the box is still up, so it shows where the program stood when it
        // asked.
        if (box.progress >= 0) {
            EXPECT_EQ(box.progress, ProgressOf(pid, progressTitle)) << "progress behind the box";
        }
        if (box.whileShown) box.whileShown();
        answered.push_back(shown);
        // Posting the button's id as WM_COMMAND answers the box like a click. PostMessage returns
        // at once, so the loop goes on to the next box.
        PostMessageA(shown, WM_COMMAND, box.press, 0);
    }
    // After the last expected box, waits in 20 ms steps for the process to end. Any further box is
    // a failure, and after 20 seconds the process is killed with code 99.
    for (DWORD start = GetTickCount(); WaitForSingleObject(process, 20) == WAIT_TIMEOUT;) {
        if (HWND extra = FindProcessBox(pid, answered)) {
            ShownBox read = ReadMessageBox(extra);
            ADD_FAILURE() << "unexpected box \"" << Utf8(read.text) << "\" titled " << read.title;
            answered.push_back(extra);
            // No to a question, so that no unexpected restart can follow.
            PostMessageA(extra, WM_COMMAND, (read.style & MB_TYPEMASK) == MB_OK ? IDOK : IDNO, 0);
        }
        if (GetTickCount() - start > 20000) {
            ADD_FAILURE() << "the process did not end";
            TerminateProcess(process, 99);
            return;
        }
    }
    // Starts at 99 so that a failed read cannot pass as exit code 0.
    DWORD code = 99;
    GetExitCodeProcess(process, &code);
    EXPECT_EQ(0u, code);
}

// Stops the enumeration at the first visible message box whose process is not the test's own;
// every other window lets it continue.
BOOL CALLBACK FindForeignBox(HWND window, LPARAM lp) {
    BoxSearch* s = reinterpret_cast<BoxSearch*>(lp);
    DWORD pid = 0;
    GetWindowThreadProcessId(window, &pid);
    if (pid == GetCurrentProcessId() || !IsWindowVisible(window) || !IsMessageBox(window)) return TRUE;
    s->pid = pid;
    s->found = window;
    return FALSE;
}

}  // namespace

// The files the constructor copies from the package folder, which ExpectProgramFiles checks. The
// list is static, so the returned reference stays valid.
const std::vector<std::string>& CInstalledProduct::ProductFiles() {
    static const std::vector<std::string> files = {
        "CVNMain.exe",      "CVNTray.exe",         "CVNSetup.exe",        "CVNList.dll",
        "ReadMe.htm",       "image\\CVNMain.gif",  "image\\context.gif",  "image\\drive.gif",
        "image\\edit.gif",  "image\\fav.gif",      "image\\fileview.gif", "image\\fop1.gif",
        "image\\fop2.gif",  "image\\install.gif",  "image\\left.gif",     "image\\open.gif",
        "image\\other.gif", "image\\otherusr.gif", "image\\preview1.jpg", "image\\preview2.jpg",
        "image\\right.gif", "image\\uninst.gif"};
    return files;
}

// Saves whether the files at WinInit() and WinInitBackup() exist, along with their bytes and the
// pending rename value. It then deletes the first file and the value, so each test starts without
// pending moves and the destructor can restore what was there.
CInstalledProduct::CInstalledProduct(const std::string& folderName, InstallParts parts)
    : m_dir(m_temp.File(folderName)) {
    m_winInitExisted = FileExists(WinInit());
    m_winInit = ReadFileBytes(WinInit());
    DeleteFileA(WinInit().c_str());
    m_backupExisted = FileExists(WinInitBackup());
    m_backup = ReadFileBytes(WinInitBackup());
    m_pendingMoves = ReadValue(HKEY_LOCAL_MACHINE, kSessionManager, kPendingMovesValue);
    DeletePendingMoves();

    // lstrcpynA cuts the folder name to the buffer's size and always ends it with a zero.
    lstrcpynA(m_context.installDir, m_dir.c_str(), sizeof m_context.installDir);
    if (parts.common) {
        // The empty name creates the installation folder first, then its two subfolders. The
        // plugin folder stays empty and is expected to survive an uninstall.
        for (const char* sub : {"", "\\image", "\\for Susie Plugin"}) CreateDirectoryA((m_dir + sub).c_str(), nullptr);
        for (const std::string& name : ProductFiles())
            EXPECT_TRUE(CopyFileA((PackageDir() + "\\" + name).c_str(), File(name).c_str(), FALSE)) << name;
        StoreValue(m_context.machineRoot, kUninstallKey, "DisplayName", Sz("Corvane Ver.1.91 アンインストール"));
        StoreValue(m_context.machineRoot, kUninstallKey, "UninstallString",
                   Sz("\"" + m_dir + "\\CVNSetup.exe\" uninstall"));
        StoreValue(m_context.machineRoot, kUninstallKey, "InstallDir", Sz(m_dir));
        // The registration and the start type come from the product's own headers, so the keys the
        // tests check are those the program writes.
        RegisterExtension(m_context);
        SetStartType(m_context, kStartTypeVerbDefault);
    }
    if (parts.user) {
        // The record folder must exist before the lists are written into it; a failure because it
        // already exists is ignored.
        CreateDirectoryA(m_context.recordDir, nullptr);
        WriteList(Record("CVNRecent.lst"), "C:\\windows");
        WriteList(Record("CVNFavorites.lst"), "C:\\users");
        MakeShortcut(Startup("CVNTray.lnk").c_str(), m_dir.c_str(), File("CVNTray.exe").c_str(), "", false);
        // The startup shortcut is always made, while each desktop shortcut depends on its part
        // flag.
        if (parts.myDocuments)
            MakeShortcut(Desktop("My Documents.lnk").c_str(), m_dir.c_str(), File("CVNMain.exe").c_str(),
                         m_context.myDocumentsDir, false);
        if (parts.driveList)
            MakeShortcut(Desktop("Drive List.lnk").c_str(), m_dir.c_str(), File("CVNMain.exe").c_str(), "", false);
        StoreValue(HKEY_CURRENT_USER, kSettingsKey, "CurPage", Dword(3));
        StoreValue(HKEY_CURRENT_USER, kSettingsKey, "StartType", Dword(2));
        StoreValue(HKEY_CURRENT_USER, kSettingsKey, "InstallDir", Sz(m_dir));
        StoreValue(HKEY_CURRENT_USER, kSettingsKey, "RecordDir", Sz(m_context.recordDir));
        StoreValue(HKEY_CURRENT_USER, kSettingsKey, "Version", Sz("1.91"));
    }
}

// Destroys the tray's process object first, then removes each key and file an install or a test
// may have left, whether or not the uninstall already removed it. Calls on missing items only
// fail.
CInstalledProduct::~CInstalledProduct() {
    m_tray.reset();
    DeleteTree(HKEY_CURRENT_USER, kSettingsKey);
    DeleteTree(HKEY_LOCAL_MACHINE, kUninstallKey);
    DeleteTree(HKEY_CURRENT_USER, kUninstallKey);
    DeleteTree(Classes(), kClsidKey);
    for (const char* cls : kHandlerClasses) DeleteTree(Classes(), HandlerKey(cls).c_str());
    for (const char* shell : {"Directory\\shell", "Drive\\shell"}) {
        DeleteTree(Classes(), (std::string(shell) + "\\Corvane").c_str());
        HKEY key;
        // Only the default value of each shell key goes, because ExpectShellKeys expects the key
        // itself to stay.
        if (RegOpenKeyExA(Classes(), shell, 0, KEY_SET_VALUE, &key) == ERROR_SUCCESS) {
            RegDeleteValueA(key, nullptr);
            RegCloseKey(key);
        }
    }
    for (const std::string& path : {Record("CVNRecent.lst"), Record("CVNFavorites.lst"), Startup("CVNTray.lnk"),
                                    Desktop("My Documents.lnk"), Desktop("Drive List.lnk")}) {
        SetFileAttributesA(path.c_str(), FILE_ATTRIBUTE_NORMAL);
        DeleteFileA(path.c_str());
    }
    // RemoveDirectoryA succeeds only on an empty folder, so the record folder goes only once its
    // files are gone.
    RemoveDirectoryA(m_context.recordDir);
    // Each saved file is first deleted and then rewritten only if it existed before, so a file a
    // run created does not outlive the test.
    DeleteFileA(WinInit().c_str());
    if (m_winInitExisted) WriteFileBytes(WinInit(), m_winInit);
    DeleteFileA(WinInitBackup().c_str());
    if (m_backupExisted) WriteFileBytes(WinInitBackup(), m_backup);
    // The rename list a run added is dropped, and the saved value is stored back only if it
    // existed.
    DeletePendingMoves();
    if (m_pendingMoves.exists) StoreValue(HKEY_LOCAL_MACHINE, kSessionManager, kPendingMovesValue, m_pendingMoves);
}

HKEY CInstalledProduct::Classes() const { return m_context.classesRoot; }

// present decides both the files and the image folder. The installation folder and the plugin
// subfolder are expected in both cases.
void ExpectProgramFiles(const std::string& dir, bool present) {
    for (const std::string& name : CInstalledProduct::ProductFiles())
        EXPECT_EQ(present, FileExists(dir + "\\" + name)) << name;
    EXPECT_EQ(present, FileExists(dir + "\\image")) << "the image folder goes once it is empty";
    EXPECT_TRUE(FileExists(dir)) << "the installation folder itself stays";
    EXPECT_TRUE(FileExists(dir + "\\for Susie Plugin"));
}

void ExpectShellKeys(HKEY classes, bool present) {
    std::string server = std::string(kClsidKey) + "\\InProcServer32";
    EXPECT_EQ(present, KeyExists(classes, kClsidKey));
    EXPECT_EQ(present, KeyExists(classes, server.c_str()));
    for (const char* cls : kHandlerClasses) EXPECT_EQ(present, KeyExists(classes, HandlerKey(cls).c_str())) << cls;
    for (const char* shell : {"Directory\\shell", "Drive\\shell"}) {
        SCOPED_TRACE(shell);
        EXPECT_TRUE(KeyExists(classes, shell)) << "the shell key itself stays";
        EXPECT_EQ(present, KeyExists(classes, (std::string(shell) + "\\Corvane\\command").c_str()));
        EXPECT_EQ(present, KeyExists(classes, (std::string(shell) + "\\Corvane").c_str()));
        // After an uninstall the default verb must be missing, not an empty text.
        EXPECT_EQ(present ? Sz("Corvane") : Missing(), ReadValue(classes, shell, nullptr));
    }
}

// The parent Uninstall key must survive either way; InstallDir is checked only when the entry is
// expected.
void ExpectEntryKey(HKEY machineRoot, const std::string& dir, bool present) {
    EXPECT_EQ(present, KeyExists(machineRoot, kUninstallKey));
    EXPECT_TRUE(KeyExists(machineRoot, "SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Uninstall"));
    if (present) {
        EXPECT_EQ(Sz(dir), ReadValue(machineRoot, kUninstallKey, "InstallDir"));
    }
}

void ExpectUserPart(const CInstallContext& context, bool listsPresent, bool settingsPresent, bool shortcutsPresent) {
    const std::string record = context.recordDir, startup = context.startupDir, desktop = context.desktopDir;
    EXPECT_EQ(listsPresent, FileExists(record + "\\CVNRecent.lst"));
    EXPECT_EQ(listsPresent, FileExists(record + "\\CVNFavorites.lst"));
    EXPECT_EQ(settingsPresent, KeyExists(HKEY_CURRENT_USER, kSettingsKey));
    EXPECT_EQ(shortcutsPresent, FileExists(startup + "\\CVNTray.lnk"));
    EXPECT_EQ(shortcutsPresent, FileExists(desktop + "\\My Documents.lnk"));
    EXPECT_EQ(shortcutsPresent, FileExists(desktop + "\\Drive List.lnk"));
}

void CInstalledProduct::ExpectProgramFiles(bool present) const { ::ExpectProgramFiles(m_dir, present); }
void CInstalledProduct::ExpectShellRegistration(bool present) const { ExpectShellKeys(Classes(), present); }
void CInstalledProduct::ExpectUninstallEntry(bool present) const {
    ExpectEntryKey(m_context.machineRoot, m_dir, present);
}
void CInstalledProduct::ExpectUserPart(bool listsPresent, bool settingsPresent, bool shortcutsPresent) const {
    ::ExpectUserPart(m_context, listsPresent, settingsPresent, shortcutsPresent);
}

// Expects all parts, including both desktop shortcuts, so a product made without myDocuments or
// driveList fails here.
void CInstalledProduct::ExpectEverythingInstalled() const {
    ExpectProgramFiles(true);
    ExpectShellRegistration(true);
    ExpectUninstallEntry(true);
    ExpectUserPart(true, true, true);
}

// Waits up to 10 seconds for the tray to write CVNTrayHandle into the settings key. If the value
// never comes, the test fails, but m_tray is kept, so the destructor still resets it.
void CInstalledProduct::StartTray() {
    m_tray = std::make_unique<CProcess>(File("CVNTray.exe"), "", m_dir);
    for (DWORD start = GetTickCount(); GetTickCount() - start < 10000; Sleep(20)) {
        if (ReadValue(HKEY_CURRENT_USER, kSettingsKey, "CVNTrayHandle").exists) return;
    }
    ADD_FAILURE() << "the tray program left no handle";
}

bool CInstalledProduct::TrayRunning() const { return m_tray && m_tray->Running(); }

// Opens its own handle with the rights Journey needs: waiting, reading the exit code and
// terminating on a hang.
void AnswerJourney(CProcess& setup, const std::vector<JourneyBox>& boxes, const std::string& progressTitle) {
    ASSERT_TRUE(setup.Started());
    HANDLE process = OpenProcess(SYNCHRONIZE | PROCESS_QUERY_INFORMATION | PROCESS_TERMINATE, FALSE, setup.Id());
    ASSERT_NE(nullptr, process);
    Journey(setup.Id(), process, boxes, progressTitle);
    CloseHandle(process);
}

// The first visible box of any other process picks the process. Its program file name must equal
// exeName, and the journey starts with that very box.
void AnswerJourneyOfAnyProcess(const char* exeName, const std::vector<JourneyBox>& boxes,
                               const std::string& progressTitle) {
    BoxSearch s = {0, nullptr};
    for (DWORD start = GetTickCount(); s.found == nullptr && GetTickCount() - start < 15000; Sleep(20))
        EnumWindows(FindForeignBox, reinterpret_cast<LPARAM>(&s));
    ASSERT_NE(nullptr, s.found) << "no program showed a box";
    HANDLE process = OpenProcess(SYNCHRONIZE | PROCESS_QUERY_INFORMATION | PROCESS_TERMINATE, FALSE, s.pid);
    ASSERT_NE(nullptr, process);
    char image[MAX_PATH] = "";
    DWORD size = sizeof image;
    // A test-only look at the process's program file; the call is newer than the program's headers allow.
    using QueryImageName = BOOL(WINAPI*)(HANDLE, DWORD, LPSTR, PDWORD);
    auto query = reinterpret_cast<QueryImageName>(
        reinterpret_cast<void*>(GetProcAddress(GetModuleHandleA("kernel32.dll"), "QueryFullProcessImageNameA")));
    // When kernel32 lacks the call, image stays empty and the name check below fails.
    if (query != nullptr) query(process, 0, image, &size);
    std::string path = image;
    // For a path without a backslash, find_last_of gives npos, and npos + 1 wraps to 0, so the
    // whole path is compared.
    EXPECT_EQ(exeName, path.substr(path.find_last_of('\\') + 1)) << path;
    Journey(s.pid, process, boxes, progressTitle);
    CloseHandle(process);
}

std::vector<std::string> PendingMoves() {
    RegValue value = ReadValue(HKEY_LOCAL_MACHINE, kSessionManager, kPendingMovesValue);
    std::vector<std::string> texts;
    if (!value.exists) return texts;
    std::string data = value.data;
    // The value is a multi-string of zero-ended texts followed by one more zero. Dropping one zero
    // of the trailing pair turns "a\0b\0\0" into "a\0b\0", which splits into "a" and "b".
    if (data.size() >= 2 && data.compare(data.size() - 2, 2, std::string(2, '\0')) == 0) data.pop_back();  // list end
    // An empty text, such as the target of a rename that deletes, stays an empty element. For
    // example, "x\0\0\0" gives "x" and "".
    for (size_t start = 0; start < data.size();) {
        size_t end = data.find('\0', start);
        if (end == std::string::npos) end = data.size();
        texts.push_back(data.substr(start, end - start));
        start = end + 1;
    }
    return texts;
}
