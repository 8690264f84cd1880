// Installing Corvane as a user does: a copy of the product folder, CVNSetup.exe started there without a
// word, the install window, the install button, every box answered by its text. Each journey runs in a
// Wine prefix of its own and then checks what the system and the user have: files byte for byte,
// registry values with their types, shortcuts, list files, the running tray, the restart.
#include <gtest/gtest.h>

#include <windows.h>
#include <ole2.h>
#include <commctrl.h>
#include <shlobj.h>

#include <memory>
#include <string>
#include <vector>

#include "support/Links.h"
#include "support/Process.h"
#include "support/Registry.h"
#include "support/TempDir.h"

namespace {

const char kSettings[] = "Software\\Velden\\Corvane";
const char kEntry[] = "SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\Corvane";
const char kWindowTitle[] = "Corvane のインストール";
const char kDone[] = "インストールが完了しました";
const char kRestart[] =
    "インストール完了のため再起動します。\n\n実行中のソフト終了してから\nＯＫボタンをクリックしてください。";
// Shown by the start type page when a first installation for the user gives every page its defaults.
const char kStartTypeNotice[] =
    "ドライブ・フォルダの（ダブル）クリックでメニュー起動にしました。\n"
    "右クリックからメニュー起動をする方法も試してください。";
const char kClsidKey[] = "CLSID\\{5B1C7A40-3E2D-4F61-8A9B-2C4D6E8F0A13}";

std::string Folder(int csidl) {
    char path[MAX_PATH] = "";
    LPITEMIDLIST list = nullptr;
    if (SUCCEEDED(SHGetSpecialFolderLocation(nullptr, csidl, &list))) {
        SHGetPathFromIDListA(list, path);
        CoTaskMemFree(list);
    }
    return path;
}

std::string ControlText(HWND window, int id) {
    char text[300] = "";
    SendDlgItemMessageA(window, id, WM_GETTEXT, sizeof text, reinterpret_cast<LPARAM>(text));
    return text;
}

void CopyProduct(const std::string& from, const std::string& to) {
    CreateDirectoryA(to.c_str(), nullptr);
    CreateDirectoryA((to + "\\image").c_str(), nullptr);
    for (const char* name : kPackageFiles)
        ASSERT_TRUE(CopyFileA((from + "\\" + name).c_str(), (to + "\\" + name).c_str(), FALSE)) << name;
}

// Runs a Windows program of the prefix and returns what it wrote to its standard output.
std::string OutputOf(const std::string& commandLine, const CTempDir& temp) {
    std::string outPath = temp.File("output.txt");
    SECURITY_ATTRIBUTES inherit = {sizeof inherit, nullptr, TRUE};
    HANDLE out = CreateFileA(outPath.c_str(), GENERIC_WRITE, FILE_SHARE_READ, &inherit, CREATE_ALWAYS, 0, nullptr);
    STARTUPINFOA startup = {};
    startup.cb = sizeof startup;
    startup.dwFlags = STARTF_USESTDHANDLES;
    startup.hStdOutput = out;
    startup.hStdError = out;
    PROCESS_INFORMATION info = {};
    std::string line = commandLine;
    if (CreateProcessA(nullptr, &line[0], nullptr, nullptr, TRUE, 0, nullptr, nullptr, &startup, &info)) {
        WaitForSingleObject(info.hProcess, 20000);
        CloseHandle(info.hThread);
        CloseHandle(info.hProcess);
    }
    CloseHandle(out);
    return ReadFileBytes(outPath);
}

// Where the progress window of the run stands while a box of the run waits.
int ProgressOf(CProcess& setup, const char* kindText) {
    HWND progress = setup.WaitForWindow(kindText, 5000);
    if (progress == nullptr) return -1;
    return static_cast<int>(SendDlgItemMessageA(progress, 1220, PBM_GETPOS, 0, 0));
}

template <typename Condition>
bool WaitUntil(Condition condition, DWORD timeoutMs = 20000) {
    for (DWORD start = GetTickCount(); GetTickCount() - start < timeoutMs; Sleep(50)) {
        if (condition()) return true;
    }
    return condition();
}

class Journey : public testing::Test {
protected:
    void SetUp() override { CopyProduct(PackageDir(), source); }
    void TearDown() override {
        // The tray the install started would keep the prefix's server busy.
        if (HWND tray = FindWindowA("CVNTrayWindow", nullptr)) PostMessageA(tray, WM_CLOSE, 0, 0);
    }

    // Starts the setup from the source folder as a double click would.
    std::unique_ptr<CSetupProcess> StartSetup(const std::string& from = "") {
        return std::make_unique<CSetupProcess>("", from.empty() ? source : from);
    }
    HWND WaitForInstallWindow(CProcess& setup) {
        HWND window = setup.WaitForWindow(kWindowTitle);
        EXPECT_NE(nullptr, window) << "the install window did not appear";
        return window;
    }
    // The box the process shows next: its exact text, title and buttons; then the button is pressed.
    void ExpectBox(CProcess& setup, const std::string& text, const char* title, const char* buttons, int press) {
        HWND box = setup.WaitForBox(30000);
        ASSERT_NE(nullptr, box) << "no box; expected " << Utf8(text);
        ShownBox shown = setup.Answer(box, press);
        EXPECT_EQ(Utf8(text), Utf8(shown.text));
        EXPECT_EQ(title, shown.title);
        EXPECT_EQ(buttons, ButtonsOf(shown.style));
    }
    void ExpectError(CProcess& setup, const std::string& text) { ExpectBox(setup, text, "CVNSetup.exe", "OK", IDOK); }
    void ExpectExit(CProcess& setup) {
        DWORD code = 99;
        ASSERT_TRUE(setup.WaitForExit(code, 30000)) << "the setup did not end";
        EXPECT_EQ(0u, code);
    }
    // Starts the setup, waits for its window and presses the install button.
    std::unique_ptr<CSetupProcess> StartAndInstall() {
        auto setup = StartSetup();
        if (HWND window = WaitForInstallWindow(*setup)) PressInstall(window);
        return setup;
    }
    // Where the progress window stands when the next box of the run has come up.
    void ExpectProgressAtNextBox(CProcess& setup, const char* kindText, int position) {
        ASSERT_NE(nullptr, setup.WaitForBox(30000));
        EXPECT_EQ(position, ProgressOf(setup, kindText));
    }
    static void PressInstall(HWND window) {
        PostMessageA(window, WM_COMMAND, MAKEWPARAM(1210, BN_CLICKED),
                     reinterpret_cast<LPARAM>(GetDlgItem(window, 1210)));
    }
    // The whole way through a plain install: window, button, the start type notice of a user's first
    // installation, the completion box, the end of the process. Returns the milliseconds from the click
    // to the completion box, less the time the notice waited for its answer.
    DWORD InstallThroughTheWindow(const char* kindText, bool firstForUser = true) {
        auto setup = StartSetup();
        HWND window = WaitForInstallWindow(*setup);
        if (window == nullptr) return 0;
        EXPECT_EQ(Utf8("Corvane Ver.1.91 のインストール"), Utf8(ControlText(window, 1201)));
        EXPECT_EQ(Utf8(kindText), Utf8(ControlText(window, 1202)));
        EXPECT_EQ(target, ControlText(window, 1204));
        DWORD start = GetTickCount();
        PressInstall(window);
        PressInstall(window);  // clicked twice: the second click comes while the first one installs
        if (firstForUser) {
            HWND notice = setup->WaitForBox(30000);
            EXPECT_NE(nullptr, notice);
            if (notice == nullptr) return 0;
            DWORD shownAt = GetTickCount();
            ShownBox shown = setup->Answer(notice, IDOK);
            EXPECT_EQ(Utf8(kStartTypeNotice), Utf8(shown.text));
            EXPECT_EQ("Corvane", shown.title);
            start += GetTickCount() - shownAt;
        }
        HWND box = setup->WaitForBox(30000);
        DWORD elapsed = GetTickCount() - start;
        EXPECT_NE(nullptr, box);
        if (box == nullptr) return 0;
        ShownBox shown = setup->Answer(box, IDOK);
        EXPECT_EQ(Utf8(kDone), Utf8(shown.text));
        EXPECT_EQ("Corvane", shown.title);
        ExpectExit(*setup);
        return elapsed;
    }
    void ExpectNotice(CProcess& setup) { ExpectBox(setup, kStartTypeNotice, "Corvane", "OK", IDOK); }

    void ExpectFilesInstalled() const {
        for (const char* name : kPackageFiles) {
            std::string bytes = ReadFileBytes(target + "\\" + name);
            EXPECT_FALSE(bytes.empty()) << name;
            EXPECT_TRUE(bytes == ReadFileBytes(source + "\\" + name)) << name << " differs from the package";
        }
        EXPECT_NE(INVALID_FILE_ATTRIBUTES, GetFileAttributesA((target + "\\for Susie Plugin").c_str()));
    }
    DWORD PackageSizeKb() const {
        DWORD bytes = 0;
        for (const char* name : kPackageFiles) bytes += static_cast<DWORD>(ReadFileBytes(source + "\\" + name).size());
        return (bytes + 1023) / 1024;
    }
    void ExpectUninstallEntry(HKEY root) const {
        const struct {
            const char* name;
            RegValue value;
        } rows[] = {{"DisplayName", Sz("Corvane Ver.1.91 アンインストール")},
                    {"UninstallString", Sz("\"" + target + "\\CVNSetup.exe\" uninstall")},
                    {"InstallDir", Sz(target)},
                    {"DisplayIcon", Sz(target + "\\CVNSetup.exe")},
                    {"DisplayVersion", Sz("1.91")},
                    {"Publisher", Sz("Velden")},
                    {"InstallLocation", Sz(target)},
                    {"NoModify", Dword(1)},
                    {"NoRepair", Dword(1)},
                    {"EstimatedSize", Dword(PackageSizeKb())}};
        for (const auto& row : rows) EXPECT_EQ(row.value, ReadValue(root, kEntry, row.name)) << row.name;
    }
    void ExpectShellRegistration(HKEY classes) const {
        EXPECT_EQ(Sz("CVNList Shell Extension"), ReadValue(classes, kClsidKey, nullptr));
        std::string server = std::string(kClsidKey) + "\\InProcServer32";
        EXPECT_EQ(Sz(target + "\\CVNList.dll"), ReadValue(classes, server.c_str(), nullptr));
        EXPECT_EQ(Sz("Apartment"), ReadValue(classes, server.c_str(), "ThreadingModel"));
        for (const char* shell : {"Directory\\shell", "Drive\\shell"}) {
            EXPECT_EQ(Sz("Corvane"), ReadValue(classes, shell, nullptr)) << shell << ": start type 2";
            std::string command = std::string(shell) + "\\Corvane\\command";
            EXPECT_EQ(Sz("\"" + target + "\\CVNMain.exe\" %L"), ReadValue(classes, command.c_str(), nullptr));
        }
    }
    void ExpectInstallationValues() const {
        EXPECT_EQ(Sz(target), ReadValue(HKEY_CURRENT_USER, kSettings, "InstallDir"));
        EXPECT_EQ(Sz(recordDir), ReadValue(HKEY_CURRENT_USER, kSettings, "RecordDir"));
        EXPECT_EQ(Sz("1.91"), ReadValue(HKEY_CURRENT_USER, kSettings, "Version"));
    }
    void ExpectFreshSettings() const {
        const struct {
            const char* name;
            DWORD value;
        } rows[] = {{"StartType", 2}, {"OpenBottom", 0}, {"OpenNet", 0}, {"OpenPush", 1}, {"OpenKey", VK_F12}};
        for (const auto& row : rows)
            EXPECT_EQ(Dword(row.value), ReadValue(HKEY_CURRENT_USER, kSettings, row.name)) << row.name;
    }
    void ExpectEmptyLists() const {
        for (const char* name : {"\\CVNRecent.lst", "\\CVNFavorites.lst"}) {
            EXPECT_TRUE(FileExists(recordDir + name)) << name;
            EXPECT_EQ("", ReadFileBytes(recordDir + name)) << name;
        }
    }
    void ExpectShortcuts() const {
        ExpectLink(temp, startup + "\\CVNTray.lnk", {target + "\\CVNTray.exe", target, ""});
        ExpectLink(temp, desktop + "\\My Documents.lnk", {target + "\\CVNMain.exe", target, Folder(CSIDL_PERSONAL)});
        ExpectLink(temp, desktop + "\\Drive List.lnk", {target + "\\CVNMain.exe", target, ""});
    }
    // The tray runs from the installation and has told where its window is.
    void ExpectTrayRunning() const {
        HWND tray = nullptr;
        EXPECT_TRUE(WaitUntil([&] { return (tray = FindWindowA("CVNTrayWindow", nullptr)) != nullptr; }));
        EXPECT_TRUE(WaitUntil([&] {
            return ReadValue(HKEY_CURRENT_USER, kSettings, "CVNTrayHandle") ==
                   Dword(static_cast<DWORD>(reinterpret_cast<UINT_PTR>(tray)));
        }));
    }
    void ExpectListedByTheSystem() const {
        std::string listed = OutputOf("uninstaller.exe --list", temp);
        EXPECT_NE(std::string::npos, listed.find("Corvane|||Corvane Ver.1.91 アンインストール")) << Utf8(listed);
    }

    // What a user's first installation leaves besides the files and the machine's registry.
    void ExpectFirstInstallationForTheUser() const {
        ExpectInstallationValues();
        ExpectFreshSettings();
        ExpectEmptyLists();
        ExpectShortcuts();
        ExpectTrayRunning();
        ExpectListedByTheSystem();
    }

    CTempDir temp;
    const std::string source = temp.File("Corvane 1.91");
    std::string target = WindowsDir().substr(0, 3) + "Program Files\\Corvane";
    const std::string recordDir = Folder(CSIDL_APPDATA) + "\\Velden";
    const std::string startup = Folder(CSIDL_STARTUP);
    const std::string desktop = Folder(CSIDL_DESKTOPDIRECTORY);
};

class InstallJourneyOnWin98 : public Journey {};
class InstallJourneyOnWin2k : public Journey {};
class InstallJourneyOnNt4 : public Journey {};

TEST_F(InstallJourneyOnWin98, NewInstallation) {
    DWORD elapsed = InstallThroughTheWindow("新規インストール");
    std::printf("install took %lu ms from the click to the completion box\n", static_cast<unsigned long>(elapsed));
    RecordProperty("install_ms", static_cast<int>(elapsed));
    ExpectFilesInstalled();
    ExpectUninstallEntry(HKEY_LOCAL_MACHINE);
    ExpectShellRegistration(HKEY_CLASSES_ROOT);
    ExpectFirstInstallationForTheUser();
    // A click on a folder opens the menu program that was installed.
    EXPECT_EQ(WindowsDir(), ShellOpens("Directory", nullptr, WindowsDir()));
}

TEST_F(InstallJourneyOnWin2k, NewInstallationForTheUserOnly) {
    InstallThroughTheWindow("新規インストール");
    ExpectFilesInstalled();
    ExpectUninstallEntry(HKEY_CURRENT_USER);
    EXPECT_FALSE(KeyExists(HKEY_LOCAL_MACHINE, kEntry));
    ExpectShellRegistration([] {
        HKEY classes = nullptr;
        RegOpenKeyExA(HKEY_CURRENT_USER, "Software\\Classes", 0, KEY_READ, &classes);
        return classes;
    }());
    EXPECT_FALSE(KeyExists(HKEY_CLASSES_ROOT, kClsidKey)) << "other users see nothing";
    ExpectFirstInstallationForTheUser();
}

// A directory whose name holds kanji with a backslash as second byte (ソ, 表), typed by the user.
TEST_F(InstallJourneyOnWin98, InstallsIntoAJapaneseDirectory) {
    CreateDirectoryA("C:\\ソフト表", nullptr);
    target = "C:\\ソフト表\\Corvane 表";
    auto setup = StartSetup();
    HWND window = WaitForInstallWindow(*setup);
    ASSERT_NE(nullptr, window);
    SendDlgItemMessageA(window, 1204, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(target.c_str()));
    EXPECT_EQ(Utf8(target), Utf8(ControlText(window, 1204)));
    PressInstall(window);
    ExpectNotice(*setup);
    ExpectBox(*setup, kDone, "Corvane", "OK", IDOK);
    ExpectExit(*setup);
    ExpectFilesInstalled();
    ExpectUninstallEntry(HKEY_LOCAL_MACHINE);
    ExpectShellRegistration(HKEY_CLASSES_ROOT);
    ExpectFirstInstallationForTheUser();
}

// A second install over the first, with the tray running: the user's lists and settings stay, values
// the key lacked are added.
TEST_F(InstallJourneyOnWin98, OverwriteKeepsListsAndSettings) {
    InstallThroughTheWindow("新規インストール");
    ExpectTrayRunning();
    const std::string recent = "C:\\windows\r\nC:\\ソフト\r\n";
    WriteFileBytes(recordDir + "\\CVNRecent.lst", recent);
    WriteFileBytes(recordDir + "\\CVNFavorites.lst", "C:\\\r\n");
    StoreValue(HKEY_CURRENT_USER, kSettings, "OpenKey", Dword(VK_SHIFT));
    StoreValue(HKEY_CURRENT_USER, kSettings, "Version", Sz("1.90"));
    HKEY key = nullptr;
    RegOpenKeyExA(HKEY_CURRENT_USER, kSettings, 0, KEY_SET_VALUE, &key);
    RegDeleteValueA(key, "OpenNet");
    RegCloseKey(key);
    WriteFileBytes(target + "\\ReadMe.htm", "old read-me");

    auto setup = StartSetup();
    HWND window = WaitForInstallWindow(*setup);
    ASSERT_NE(nullptr, window);
    EXPECT_EQ(Utf8("Ver.1.90 の上書きインストール"), Utf8(ControlText(window, 1202)));
    PressInstall(window);
    ExpectBox(*setup, desktop + "\\My Documents.lnk を置き換えますか", "Corvane", "Yes No", IDYES);
    ExpectBox(*setup, desktop + "\\Drive List.lnk を置き換えますか", "Corvane", "Yes No", IDYES);
    ExpectBox(*setup, kDone, "Corvane", "OK", IDOK);  // no notice: the user's settings are not reset
    ExpectExit(*setup);
    ExpectFilesInstalled();  // the tray was closed first: no file was in use
    EXPECT_EQ(recent, ReadFileBytes(recordDir + "\\CVNRecent.lst"));
    EXPECT_EQ("C:\\\r\n", ReadFileBytes(recordDir + "\\CVNFavorites.lst"));
    EXPECT_EQ(Dword(VK_SHIFT), ReadValue(HKEY_CURRENT_USER, kSettings, "OpenKey")) << "the user's value";
    EXPECT_EQ(Dword(0), ReadValue(HKEY_CURRENT_USER, kSettings, "OpenNet")) << "added";
    ExpectInstallationValues();
    ExpectTrayRunning();
}

// Another user of a machine where the product is installed: only the user's part.
TEST_F(InstallJourneyOnWin98, AddedUserGetsListsShortcutsSettingsAndTheTray) {
    const std::string installed = temp.File("Installed Corvane");
    CopyProduct(PackageDir(), installed);
    CreateDirectoryA((installed + "\\for Susie Plugin").c_str(), nullptr);  // made by the administrator's install
    WriteFileBytes(installed + "\\ReadMe.htm", "installed read-me");
    StoreValue(HKEY_LOCAL_MACHINE, kEntry, "InstallDir", Sz(installed));
    auto setup = StartSetup();
    HWND window = WaitForInstallWindow(*setup);
    ASSERT_NE(nullptr, window);
    EXPECT_EQ(Utf8("ユーザ追加インストール"), Utf8(ControlText(window, 1202)));
    EXPECT_EQ(installed, ControlText(window, 1204));
    EXPECT_FALSE(IsWindowEnabled(GetDlgItem(window, 1204)));
    EXPECT_FALSE(IsWindowEnabled(GetDlgItem(window, 1205)));
    PressInstall(window);
    ExpectProgressAtNextBox(*setup, "ユーザ追加インストール", 70);  // shortcuts made, settings being seeded
    ExpectNotice(*setup);
    ExpectBox(*setup, kDone, "Corvane", "OK", IDOK);
    ExpectExit(*setup);
    EXPECT_EQ("installed read-me", ReadFileBytes(installed + "\\ReadMe.htm")) << "no file copied";
    EXPECT_FALSE(FileExists(target + "\\CVNMain.exe"));
    EXPECT_EQ(Missing(), ReadValue(HKEY_LOCAL_MACHINE, kEntry, "DisplayName")) << "the entry is left as it was";
    EXPECT_FALSE(KeyExists(HKEY_CLASSES_ROOT, kClsidKey)) << "no shell registration";
    EXPECT_EQ(Sz(installed), ReadValue(HKEY_CURRENT_USER, kSettings, "InstallDir"));
    EXPECT_EQ(Sz("1.91"), ReadValue(HKEY_CURRENT_USER, kSettings, "Version"));
    ExpectEmptyLists();
    ExpectLink(temp, startup + "\\CVNTray.lnk", {installed + "\\CVNTray.exe", installed, ""});
    ExpectLink(temp, desktop + "\\Drive List.lnk", {installed + "\\CVNMain.exe", installed, ""});
    ExpectTrayRunning();
}

// The tray of the installation cannot be started: the user is told why, and the installation is complete.
TEST_F(InstallJourneyOnWin98, ATrayThatCannotStartIsReported) {
    const std::string installed = temp.File("Installed Corvane");
    CopyProduct(PackageDir(), installed);
    CreateDirectoryA((installed + "\\for Susie Plugin").c_str(), nullptr);  // made by the administrator's install
    DeleteFileA((installed + "\\CVNTray.exe").c_str());
    StoreValue(HKEY_LOCAL_MACHINE, kEntry, "InstallDir", Sz(installed));
    auto setup = StartAndInstall();
    ExpectNotice(*setup);
    ExpectError(*setup, "ShellExecute Error Code =2");
    ExpectBox(*setup, kDone, "Corvane", "OK", IDOK);
    ExpectExit(*setup);
    EXPECT_EQ(Sz(installed), ReadValue(HKEY_CURRENT_USER, kSettings, "InstallDir"));
}

// A file that cannot be copied for another reason than being in use ends the installation there.
TEST_F(InstallJourneyOnWin98, AFileThatCannotBeCopiedAbortsTheInstallation) {
    CreateDirectoryA(target.c_str(), nullptr);
    WriteFileBytes(target + "\\image", "a file where the image folder goes");
    auto setup = StartAndInstall();
    ExpectError(*setup, "image\\CVNMain.gif コピー失敗 インストールを中止します。");
    ExpectError(*setup, "共通インストール異常終了");
    ExpectExit(*setup);
    EXPECT_TRUE(ReadFileBytes(source + "\\ReadMe.htm") == ReadFileBytes(target + "\\ReadMe.htm"))
        << "the files copied so far stay";
    EXPECT_FALSE(KeyExists(HKEY_LOCAL_MACHINE, kEntry));
    EXPECT_FALSE(KeyExists(HKEY_CLASSES_ROOT, kClsidKey));
    EXPECT_FALSE(KeyExists(HKEY_CURRENT_USER, kSettings));
    EXPECT_FALSE(FileExists(startup + "\\CVNTray.lnk"));
}

TEST_F(InstallJourneyOnWin2k, EveryFileAlreadyInPlaceIsNotCopiedAgain) {
    CopyProduct(source, target);  // CopyFile keeps the last-write times
    auto setup = StartAndInstall();
    ExpectProgressAtNextBox(*setup, "新規インストール", 10);  // the directories exist
    ExpectBox(*setup, "インストールディレクトリに全てのファイルがあるのでコピーしません", "Corvane", "OK", IDOK);
    ExpectNotice(*setup);
    ExpectBox(*setup, kDone, "Corvane", "OK", IDOK);
    ExpectExit(*setup);
    ExpectFilesInstalled();
    ExpectUninstallEntry(HKEY_CURRENT_USER);
    ExpectInstallationValues();
}

TEST_F(InstallJourneyOnWin98, NoToReplacingTheDriveListShortcutKeepsItAndGoesOn) {
    WriteFileBytes(desktop + "\\Drive List.lnk", "the user's own link");
    auto setup = StartAndInstall();
    ExpectProgressAtNextBox(*setup, "新規インストール", 60);  // lists ready, shortcuts being made
    ExpectBox(*setup, desktop + "\\Drive List.lnk を置き換えますか", "Corvane", "Yes No", IDNO);
    ExpectNotice(*setup);
    ExpectBox(*setup, kDone, "Corvane", "OK", IDOK);
    ExpectExit(*setup);
    EXPECT_EQ("the user's own link", ReadFileBytes(desktop + "\\Drive List.lnk"));
    ExpectLink(temp, desktop + "\\My Documents.lnk", {target + "\\CVNMain.exe", target, Folder(CSIDL_PERSONAL)});
    ExpectFilesInstalled();
    ExpectInstallationValues();
}

TEST_F(InstallJourneyOnWin98, CancelAndTheCloseBoxInstallNothing) {
    for (bool closeBox : {false, true}) {
        auto setup = StartSetup();
        HWND window = WaitForInstallWindow(*setup);
        ASSERT_NE(nullptr, window);
        if (closeBox)
            PostMessageA(window, WM_SYSCOMMAND, SC_CLOSE, 0);
        else
            PostMessageA(window, WM_COMMAND, MAKEWPARAM(1209, BN_CLICKED), 0);
        ExpectExit(*setup);
    }
    EXPECT_FALSE(FileExists(target + "\\CVNMain.exe"));
    EXPECT_FALSE(KeyExists(HKEY_CURRENT_USER, kSettings));
    EXPECT_FALSE(KeyExists(HKEY_LOCAL_MACHINE, kEntry));
}

// Each refusal before the window, with the text the user reads; nothing is written.
TEST_F(InstallJourneyOnWin98, RefusalsBeforeTheWindow) {
    {
        SCOPED_TRACE("from the installation directory");
        StoreValue(HKEY_LOCAL_MACHINE, kEntry, "InstallDir", Sz(source));
        auto setup = StartSetup();
        ExpectError(*setup, "インストールディレクトリからのインストールは出来ません");
        ExpectExit(*setup);
        DeleteTree(HKEY_LOCAL_MACHINE, kEntry);
    }
    {
        SCOPED_TRACE("from a drive root");
        auto setup = StartSetup("C:\\");
        ExpectError(*setup, "ルートディレクトリからのインストールは出来ません");
        ExpectExit(*setup);
    }
    {
        SCOPED_TRACE("a file missing");
        DeleteFileA((source + "\\image\\uninst.gif").c_str());
        auto setup = StartSetup();
        ExpectError(*setup, "image\\uninst.gif が存在しません");
        ExpectExit(*setup);
        CopyFileA((PackageDir() + "\\image\\uninst.gif").c_str(), (source + "\\image\\uninst.gif").c_str(), FALSE);
    }
    for (const char* sibling : {"Sorrel", "Brindle"}) {
        SCOPED_TRACE(sibling);
        std::string key = std::string("Software\\Velden\\") + sibling;
        StoreValue(HKEY_CURRENT_USER, key.c_str(), "Left", Dword(1));
        auto setup = StartSetup();
        ExpectError(*setup, std::string(sibling) + " をアンインストールしてください");
        ExpectExit(*setup);
        DeleteTree(HKEY_CURRENT_USER, key.c_str());
    }
    EXPECT_FALSE(KeyExists(HKEY_CURRENT_USER, kSettings));
    EXPECT_FALSE(FileExists(target + "\\CVNMain.exe"));
}

TEST_F(InstallJourneyOnWin2k, OverwritingBefore181IsRefused) {
    const struct {
        const char* version;
        bool allowed;
    } rows[] = {{"1.80", false}, {"1.81", true}, {"1.9", true}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.version);
        StoreValue(HKEY_CURRENT_USER, kSettings, "Version", Sz(row.version));
        auto setup = StartSetup();
        if (row.allowed) {
            HWND window = WaitForInstallWindow(*setup);
            ASSERT_NE(nullptr, window);
            EXPECT_EQ(Utf8("Ver." + std::string(row.version) + " の上書きインストール"),
                      Utf8(ControlText(window, 1202)));
            PostMessageA(window, WM_COMMAND, MAKEWPARAM(1209, BN_CLICKED), 0);
        } else {
            ExpectError(*setup,
                        "Windows 2000 で Ver.1.80 以前からの上書きインストールはできません\n"
                        "アンインストールしてからインストールしてください");
        }
        ExpectExit(*setup);
    }
}

// An administrator installed the product; this user has settings but may not write the machine's keys.
TEST_F(InstallJourneyOnNt4, MissingRightsSwitchToTheUsersPart) {
    StoreValue(HKEY_LOCAL_MACHINE, kEntry, "InstallDir", Sz(source));
    StoreValue(HKEY_CURRENT_USER, kSettings, "Version", Sz("1.91"));
    const std::string other = temp.File("elsewhere");
    CopyProduct(PackageDir(), other);
    // The classes every Windows NT 4.0 has, which Wine's registry lacks, so that only CLSID is refused.
    for (const char* cls : {"*", "lnkfile", "InternetShortcut", "piffile"}) {
        HKEY key = nullptr;
        RegCreateKeyExA(HKEY_CLASSES_ROOT, cls, 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &key, nullptr);
        RegCloseKey(key);
    }
    CDeniedKey denied(HKEY_CLASSES_ROOT, "CLSID");
    auto setup = StartSetup(other);
    ExpectError(*setup, "HKEY_CLASSES_ROOT\\CLSID が無いか書き込み権限が足りません");
    ExpectError(*setup, "権限不足でユーザ追加インストールに変更します");
    HWND window = WaitForInstallWindow(*setup);
    ASSERT_NE(nullptr, window);
    EXPECT_EQ(Utf8("ユーザ追加インストール"), Utf8(ControlText(window, 1202)));
    EXPECT_EQ(source, ControlText(window, 1204));
    PostMessageA(window, WM_COMMAND, MAKEWPARAM(1209, BN_CLICKED), 0);
    ExpectExit(*setup);
}

// A file of the product in use: its new copy waits beside it, Windows restarts, and the new file is in place.
class RestartJourney : public Journey {
protected:
    void SetUp() override {
        Journey::SetUp();
        // The restart ends every process that owns a window; this one keeps none meanwhile.
        OleUninitialize();
        CopyProduct(source, target);
        WriteFileBytes(target + "\\CVNList.dll", "old library");
        static int serial = 0;
        std::string event = "CVNJourneyHold_" + std::to_string(++serial);
        HANDLE ready = CreateEventA(nullptr, TRUE, FALSE, event.c_str());
        char self[MAX_PATH] = "";
        GetModuleFileNameA(nullptr, self, sizeof self);
        std::string helper = self;
        helper = helper.substr(0, helper.find_last_of('\\') + 1) + "FileHolder.exe";
        holder = std::make_unique<CProcess>(helper, event + " \"" + target + "\\CVNList.dll\"");
        ASSERT_EQ(WAIT_OBJECT_0, WaitForSingleObject(ready, 10000));
        CloseHandle(ready);
    }
    void TearDown() override {
        Journey::TearDown();
        OleInitialize(nullptr);
    }
    // Presses install, checks what is waiting for the restart, lets the file go and answers the restart box.
    template <typename WhileShown>
    void InstallAndRestart(WhileShown whileShown) {
        auto setup = StartSetup();
        HWND window = WaitForInstallWindow(*setup);
        ASSERT_NE(nullptr, window);
        PressInstall(window);
        ExpectNotice(*setup);
        HWND box = setup->WaitForBox(30000);
        ASSERT_NE(nullptr, box);
        EXPECT_TRUE(ReadFileBytes(source + "\\CVNList.dll") == ReadFileBytes(target + "\\newCVNList.dll"));
        whileShown();
        holder.reset();  // the program that held the library ends before Windows restarts
        EXPECT_EQ("old library", ReadFileBytes(target + "\\CVNList.dll")) << "still the old one until the restart";
        ShownBox shown = setup->Answer(box, IDOK);
        EXPECT_EQ(Utf8(kRestart), Utf8(shown.text));
        EXPECT_EQ("Corvane", shown.title);
        DWORD code = 99;
        EXPECT_TRUE(setup->WaitForExit(code, 30000)) << "the restart ends the setup";
        EXPECT_TRUE(WaitUntil([&] {
            return ReadFileBytes(target + "\\CVNList.dll") == ReadFileBytes(source + "\\CVNList.dll");
        })) << "after the restart the new library is in place";
        EXPECT_FALSE(FileExists(target + "\\newCVNList.dll"));
        ExpectInstallationValues();
    }
    std::unique_ptr<CProcess> holder;
};
class RestartJourneyOnWin98 : public RestartJourney {};
class RestartJourneyOnWin2k : public RestartJourney {};

TEST_F(RestartJourneyOnWin98, FileInUseIsReplacedThroughWinInit) {
    const std::string winInit = WindowsDir() + "\\WinInit.ini";
    DeleteFileA(winInit.c_str());
    InstallAndRestart([&] {
        EXPECT_EQ("[Rename]\r\n" + ShortPath(target + "\\CVNList.dll") + "=" + ShortPath(target + "\\newCVNList.dll") +
                      "\r\n",
                  ReadFileBytes(winInit));
    });
    EXPECT_FALSE(FileExists(winInit)) << "Windows has carried it out";
}

TEST_F(RestartJourneyOnWin2k, FileInUseIsReplacedByTheSystemAtTheNextStart) {
    const std::string winInit = WindowsDir() + "\\WinInit.ini";
    DeleteFileA(winInit.c_str());
    InstallAndRestart([&] {
        EXPECT_FALSE(FileExists(winInit));
        RegValue moves = ReadValue(HKEY_LOCAL_MACHINE, "System\\CurrentControlSet\\Control\\Session Manager",
                                   "PendingFileRenameOperations");
        EXPECT_NE(std::string::npos, moves.data.find("newCVNList.dll")) << "the move is registered with the system";
    });
}

}  // namespace
