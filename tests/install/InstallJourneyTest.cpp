// Installing Corvane as a user does: a copy of the product folder, CVNSetup.exe started there without a
// word, the install window, the install button, every box answered by its text. Each journey runs in a
// Wine prefix of its own and then checks what the system and the user have: files byte for byte,
// registry values with their types, shortcuts, list files, the running tray, the restart.
#include <gtest/gtest.h>

#include <windows.h>
#include <ole2.h>

#include <memory>
#include <string>

#include "support/InstallJourney.h"
#include "support/Links.h"
#include "support/Process.h"
#include "support/Registry.h"
#include "support/TempDir.h"

namespace {

class InstallJourneyOnWin98 : public CInstallJourney {};
class InstallJourneyOnWin2k : public CInstallJourney {};
class InstallJourneyOnNt4 : public CInstallJourney {};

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
    WriteFileBytes(installed + "\\CVNTray.exe", "damaged");                 // a missing one refuses the user's part
    StoreValue(HKEY_LOCAL_MACHINE, kEntry, "InstallDir", Sz(installed));
    auto setup = StartAndInstall();
    ExpectNotice(*setup);
    ExpectError(*setup, "ShellExecute Error Code =11");
    ExpectBox(*setup, kDone, "Corvane", "OK", IDOK);
    ExpectExit(*setup);
    EXPECT_EQ(Sz(installed), ReadValue(HKEY_CURRENT_USER, kSettings, "InstallDir"));
}

// A file that cannot be copied for another reason than being in use ends the installation there.
TEST_F(InstallJourneyOnWin98, AFileThatCannotBeCopiedAbortsTheInstallation) {
    for (const char* folder : {"", "\\image", "\\image\\CVNMain.gif"})  // a folder where the file goes
        CreateDirectoryA((target + folder).c_str(), nullptr);
    auto setup = StartAndInstall();
    ExpectError(*setup, "image\\CVNMain.gif コピー失敗 インストールを中止します。");
    ExpectError(*setup, "共通インストール異常終了");
    ExpectExit(*setup);
    for (const char* name : {"ReadMe.htm", "newReadMe.htm", "CVNSetup.exe", "newCVNSetup.exe"})
        EXPECT_FALSE(FileExists(target + "\\" + name)) << name << ": no file goes in before every one can";
    EXPECT_FALSE(KeyExists(HKEY_LOCAL_MACHINE, kEntry));
    EXPECT_FALSE(KeyExists(HKEY_CLASSES_ROOT, kClsidKey));
    EXPECT_FALSE(KeyExists(HKEY_CURRENT_USER, kSettings));
    EXPECT_FALSE(FileExists(startup + "\\CVNTray.lnk"));
}

// A reinstall whose copy fails (a file of the package held by another program) leaves the installed files
// as they were, with no new copy beside them, and the tray it closed runs again.
TEST_F(InstallJourneyOnWin98, AReinstallWhoseCopyFailsLeavesTheInstallationWorking) {
    InstallThroughTheWindow("新規インストール");
    ExpectTrayRunning();
    WriteFileBytes(target + "\\ReadMe.htm", "installed read-me");
    auto holder = HoldFile(source + "\\image\\CVNMain.gif");
    auto setup = StartAndInstall();
    ExpectError(*setup, "image\\CVNMain.gif コピー失敗 インストールを中止します。");
    ExpectError(*setup, "共通インストール異常終了");
    ExpectExit(*setup);
    EXPECT_EQ("installed read-me", ReadFileBytes(target + "\\ReadMe.htm"));
    for (const char* name : {"newReadMe.htm", "newCVNSetup.exe", "image\\newCVNMain.gif"})
        EXPECT_FALSE(FileExists(target + "\\" + name)) << name;
    ExpectTrayRunning();
}

// The uninstall entry and every step of the user's part fail: the end names each of them instead of the
// completion, and every other step is done.
TEST_F(InstallJourneyOnWin98, FailedStepsAreNamedInsteadOfTheCompletion) {
    CDeniedKey entry(HKEY_LOCAL_MACHINE, kEntry, KEY_READ);
    StoreValue(HKEY_CURRENT_USER, kSettings, "Kept", Dword(1));
    CDeniedKey settings(HKEY_CURRENT_USER, kSettings, KEY_READ);
    WriteFileBytes(recordDir, "a file where the record folder goes");
    CreateDirectoryA((startup + "\\CVNTray.lnk").c_str(), nullptr);  // a folder where the shortcut goes
    auto setup = StartAndInstall();
    ExpectError(*setup, "インストールディレクトリ作成エラー");
    ExpectNotice(*setup);
    ExpectError(*setup, "設定の一部を書き込めませんでした。");
    ExpectError(*setup,
                "インストールは終了しましたが、次の処理に失敗しました。\n\n"
                "アンインストール情報の登録\n履歴、お気に入りファイルの作成\nショートカットの作成\n"
                "設定の書き込み\nインストール情報の書き込み");
    ExpectExit(*setup);
    ExpectFilesInstalled();
    ExpectShellRegistration(HKEY_CLASSES_ROOT);
    ExpectLink(temp, desktop + "\\Drive List.lnk", {target + "\\CVNMain.exe", target, ""});
    EXPECT_TRUE(WaitUntil([] { return FindWindowA("CVNTrayWindow", nullptr) != nullptr; })) << "the tray runs";
}

TEST_F(InstallJourneyOnWin2k, EveryFileAlreadyInPlaceIsNotCopiedAgain) {
    CopyProduct(source, target);  // CopyFile keeps the last-write times
    auto setup = StartAndInstall();
    ExpectOverwriteQuestion(*setup, IDYES);                   // no installation is recorded there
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
    ExpectLink(temp, desktop + "\\My Documents.lnk", {target + "\\CVNMain.exe", target, FolderPath(CSIDL_PERSONAL)});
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
    {
        SCOPED_TRACE("a user addition to an installation whose folder is gone");
        const std::string gone = temp.File("Corvane gone");
        StoreValue(HKEY_LOCAL_MACHINE, kEntry, "InstallDir", Sz(gone));
        auto setup = StartSetup();
        ExpectError(*setup, gone + " に Corvane のプログラムがありません\nユーザ追加インストールはできません");
        ExpectExit(*setup);
        EXPECT_EQ(Sz(gone), ReadValue(HKEY_LOCAL_MACHINE, kEntry, "InstallDir")) << "the entry is left as it was";
        EXPECT_FALSE(FileExists(startup + "\\CVNTray.lnk"));
        EXPECT_FALSE(FileExists(desktop + "\\Drive List.lnk"));
        DeleteTree(HKEY_LOCAL_MACHINE, kEntry);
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
class RestartJourney : public CInstallJourney {
protected:
    void SetUp() override {
        CInstallJourney::SetUp();
        // The restart ends every process that owns a window; this one keeps none meanwhile.
        OleUninitialize();
        CopyProduct(source, target);
        WriteFileBytes(target + "\\CVNList.dll", "old library");
        holder = HoldFile(target + "\\CVNList.dll");
    }
    void TearDown() override {
        CInstallJourney::TearDown();
        OleInitialize(nullptr);
    }
    // Presses install, checks what is waiting for the restart, lets the file go and answers the restart box.
    template <typename WhileShown>
    void InstallAndRestart(WhileShown whileShown) {
        auto setup = StartSetup();
        HWND window = WaitForInstallWindow(*setup);
        ASSERT_NE(nullptr, window);
        PressInstall(window);
        ExpectOverwriteQuestion(*setup, IDYES);  // no installation is recorded there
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

// The restart refused, for want of the right to it or by Windows: the user is told to restart, and the new
// library waits for that restart.
TEST_F(RestartJourneyOnWin2k, WindowsThatCannotRestartLeavesTheRestartToTheUser) {
    for (bool rightDenied : {true, false}) {
        SCOPED_TRACE(rightDenied ? "without the shutdown right" : "the restart refused");
        UniqueHandle token = rightDenied ? TokenWithoutShutdownRight() : UniqueHandle();
        std::unique_ptr<CRestartRefused> refused = rightDenied ? nullptr : std::make_unique<CRestartRefused>();
        auto setup = StartSetup("", token.Get());
        HWND window = WaitForInstallWindow(*setup);
        ASSERT_NE(nullptr, window);
        PressInstall(window);
        if (rightDenied) ExpectOverwriteQuestion(*setup, IDYES);  // the first round finds no installation there
        if (!rightDenied) {                                       // the second round finds the shortcuts of the first
            ExpectBox(*setup, desktop + "\\My Documents.lnk を置き換えますか", "Corvane", "Yes No", IDYES);
            ExpectBox(*setup, desktop + "\\Drive List.lnk を置き換えますか", "Corvane", "Yes No", IDYES);
        }
        ExpectNotice(*setup);  // the tray never ran, so each round is the user's first
        ExpectBox(*setup, kRestart, "Corvane", "OK", IDOK);
        if (rightDenied) ExpectError(*setup, "ATP Error Code =1300");
        ExpectError(*setup,
                    "Windows を再起動できませんでした。\nインストールを完了するため、Windows を再起動してください。");
        ExpectExit(*setup);
        EXPECT_TRUE(ReadFileBytes(source + "\\CVNList.dll") == ReadFileBytes(target + "\\newCVNList.dll"));
    }
    holder.reset();
    EXPECT_EQ("old library", ReadFileBytes(target + "\\CVNList.dll")) << "Windows was not restarted";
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
