// The mode "uninstall" as a user meets it: started from the uninstall entry, answering every box, on each
// Windows kind; what is left afterwards in the registry and on disk.
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <vector>

#include "support/BoxResponder.h"
#include "support/Registry.h"
#include "uninstall/InstalledProduct.h"

namespace {

// The uninstall as the entry starts it: the installed CVNSetup.exe, which is therefore in use.
std::unique_ptr<CProcess> StartFromEntry(const CInstalledProduct& product) {
    return std::make_unique<CProcess>(product.File("CVNSetup.exe"), "uninstall", product.Dir());
}

TEST(UninstallOnWin98, AnsweredNoRemovesEverythingAndTheRunningSetupGoesAtTheRestart) {
    CInstalledProduct product;
    const std::string setupPath = product.File("CVNSetup.exe");
    const std::string shortSetup = ShortPath(setupPath);
    auto setup = StartFromEntry(product);
    AnswerJourney(*setup,
                  {Others(IDNO),
                   Lists(IDYES, 60,
                         [&] {
                             product.ExpectShellRegistration(false);
                             product.ExpectUninstallEntry(false);
                             for (const std::string& name : CInstalledProduct::ProductFiles())
                                 EXPECT_EQ(name == "CVNSetup.exe", FileExists(product.File(name))) << name;
                             EXPECT_EQ("[Rename]\r\nNUL=" + shortSetup + "\r\n", ReadFileBytes(product.WinInit()));
                         }),
                   Shortcut(product.Desktop("My Documents.lnk"), IDYES,
                            [&] {
                                EXPECT_FALSE(FileExists(product.Record("CVNRecent.lst")));
                                EXPECT_FALSE(FileExists(product.Record("CVNFavorites.lst")));
                                EXPECT_FALSE(KeyExists(HKEY_CURRENT_USER, kSettingsKey));
                                EXPECT_FALSE(FileExists(product.Startup("CVNTray.lnk"))) << "gone without a question";
                            }),
                   Shortcut(product.Desktop("Drive List.lnk"), IDYES), RestartQuestion(IDNO)},
                  kUninstallTitle);
    product.ExpectUserPart(false, false, false);
    EXPECT_TRUE(FileExists(product.Context().recordDir)) << "the record folder stays";
    EXPECT_TRUE(FileExists(setupPath)) << "in use until the end of the uninstall";
    RestartWindows();
    product.ExpectProgramFiles(false);
}

// A history file that cannot be deleted is named; the uninstall goes on with the rest.
TEST(UninstallOnWin98, AnsweredYesRemovesOnlyWhatBelongsToThisUser) {
    CInstalledProduct product;
    const std::string recent = product.Record("CVNRecent.lst");
    ASSERT_TRUE(SetFileAttributesA(recent.c_str(), FILE_ATTRIBUTE_READONLY));
    auto setup = StartFromEntry(product);
    AnswerJourney(*setup,
                  {Others(IDYES),
                   Lists(IDYES, 0),
                   {recent + " 削除に失敗", "CVNSetup.exe", "OK", IDOK, 0},
                   Shortcut(product.Desktop("My Documents.lnk"), IDYES),
                   Shortcut(product.Desktop("Drive List.lnk"), IDYES)},
                  kUserUninstallTitle);
    product.ExpectProgramFiles(true);
    product.ExpectShellRegistration(true);
    product.ExpectUninstallEntry(true);
    EXPECT_TRUE(FileExists(recent));
    EXPECT_FALSE(FileExists(product.Record("CVNFavorites.lst")));
    EXPECT_FALSE(KeyExists(HKEY_CURRENT_USER, kSettingsKey));
    EXPECT_FALSE(FileExists(product.Startup("CVNTray.lnk")));
    EXPECT_FALSE(FileExists(product.Desktop("My Documents.lnk")));
    EXPECT_FALSE(FileExists(product.Desktop("Drive List.lnk")));
    EXPECT_FALSE(FileExists(product.WinInit())) << "nothing waits for a restart";
}

TEST(UninstallOnWin2k, AnsweredYesRemovesTheUsersRegistrationAndAsksBeforeTheSharedFiles) {
    // The folder's name holds a kanji whose second byte is a backslash.
    CInstalledProduct product("Corvane ソフト 表示");
    auto setup = StartFromEntry(product);
    AnswerJourney(
        *setup,
        {Others(IDYES), SharedFiles(product.Dir(), IDNO, [&] { product.ExpectShellRegistration(false); }),
         Lists(IDNO, 60, [&] { product.ExpectUninstallEntry(false); }),
         Shortcut(product.Desktop("My Documents.lnk"), IDNO), Shortcut(product.Desktop("Drive List.lnk"), IDYES)},
        kUninstallTitle);
    product.ExpectProgramFiles(true);
    EXPECT_TRUE(PendingMoves().empty());
    EXPECT_TRUE(FileExists(product.Record("CVNRecent.lst")));
    EXPECT_TRUE(FileExists(product.Record("CVNFavorites.lst")));
    EXPECT_FALSE(KeyExists(HKEY_CURRENT_USER, kSettingsKey));
    EXPECT_FALSE(FileExists(product.Startup("CVNTray.lnk")));
    EXPECT_TRUE(FileExists(product.Desktop("My Documents.lnk")));
    EXPECT_FALSE(FileExists(product.Desktop("Drive List.lnk")));
}

// Other users still have it, but this user agrees to the shared files going too.
TEST(UninstallOnWin2k, StartedByTheSystemsUninstallerRemovesEverythingAndEndsTheTray) {
    CInstalledProduct product;
    product.StartTray();
    const std::string setupPath = product.File("CVNSetup.exe");
    char system[MAX_PATH] = "";
    GetSystemDirectoryA(system, sizeof system);
    // The uninstaller runs the entry's UninstallString from its own current folder.
    CProcess uninstaller(std::string(system) + "\\uninstaller.exe", "--remove Corvane", system);
    AnswerJourneyOfAnyProcess("CVNSetup.exe",
                              {Others(IDYES), SharedFiles(product.Dir(), IDYES),
                               Lists(IDYES, 60,
                                     [&] {
                                         EXPECT_FALSE(product.TrayRunning()) << "the tray was told to close";
                                         EXPECT_TRUE(FileExists(setupPath));
                                     }),
                               Shortcut(product.Desktop("My Documents.lnk"), IDYES),
                               Shortcut(product.Desktop("Drive List.lnk"), IDYES), RestartQuestion(IDNO)},
                              kUninstallTitle);
    DWORD code = 99;
    EXPECT_TRUE(uninstaller.WaitForExit(code));
    product.ExpectShellRegistration(false);
    product.ExpectUninstallEntry(false);
    product.ExpectUserPart(false, false, false);
    // The running setup is deleted at the next start; so is the tray program when it had not quite ended
    // when its file was deleted, which the uninstall does not wait for.
    std::vector<std::string> moves = PendingMoves();
    std::set<std::string> deletions;
    for (size_t i = 0; i + 1 < moves.size(); i += 2) {
        EXPECT_EQ("", moves[i + 1]) << moves[i];
        deletions.insert(moves[i]);
    }
    EXPECT_EQ(1u, deletions.count("\\??\\" + setupPath));
    deletions.erase("\\??\\" + setupPath);
    deletions.erase("\\??\\" + product.File("CVNTray.exe"));
    EXPECT_EQ(std::set<std::string>(), deletions);
    EXPECT_FALSE(FileExists(product.WinInit())) << "Windows NT has its own delayed deletion";
    RestartWindows();
    product.ExpectProgramFiles(false);
}

TEST(UninstallOnNt4, AnsweredNoWithoutRightsToTheMachineKeysRemovesNothing) {
    CInstalledProduct product;
    {
        CDeniedKey entries(HKEY_LOCAL_MACHINE, "SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Uninstall");
        CDeniedKey drives(HKEY_CLASSES_ROOT, "Drive\\shell");
        CSetupProcess setup("uninstall");
        AnswerJourney(setup, {Others(IDNO),
                              Refusal("HKEY_LOCAL_MACHINE\\SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Uninstall "
                                      "が無いか書き込み権限が足りません"),
                              Refusal("HKEY_CLASSES_ROOT\\Drive\\shell が無いか書き込み権限が足りません"),
                              Refusal("権限不足でアンインストールできません")});
    }
    product.ExpectEverythingInstalled();
}

// Windows NT refuses to delete a key that still has subkeys; the product's own keys go with theirs.
void ExpectKeysWithSubkeysRemoved() {
    CInstalledProduct product;
    StoreValue(HKEY_CURRENT_USER, "Software\\Velden\\Corvane\\Plugins\\Last", "Name", Sz("x.spi"));
    const std::string entrySubkey = std::string(kUninstallKey) + "\\Extra";
    StoreValue(product.Context().machineRoot, entrySubkey.c_str(), "x", Dword(1));
    CSetupProcess setup("uninstall");
    AnswerJourney(setup,
                  {Others(IDNO), Lists(IDYES, 60), Shortcut(product.Desktop("My Documents.lnk"), IDYES),
                   Shortcut(product.Desktop("Drive List.lnk"), IDYES)},
                  kUninstallTitle);
    EXPECT_FALSE(KeyExists(HKEY_CURRENT_USER, kSettingsKey)) << "Version included: no trace of an installation";
    EXPECT_FALSE(KeyExists(product.Context().machineRoot, kUninstallKey));
    EXPECT_TRUE(KeyExists(HKEY_CURRENT_USER, "Software\\Velden")) << "the maker's key is not the product's";
    product.ExpectProgramFiles(false);
    product.ExpectShellRegistration(false);
    product.ExpectUserPart(false, false, false);
}

TEST(UninstallOnNt4, SettingsKeyAndEntryGoWithTheirSubkeys) { ExpectKeysWithSubkeysRemoved(); }
TEST(UninstallOnWin2k, SettingsKeyAndEntryGoWithTheirSubkeys) { ExpectKeysWithSubkeysRemoved(); }

// Started from elsewhere, with a program file already gone and one desktop shortcut never made: nothing
// is in use, so nothing waits for a restart and no question about either comes up.
void ExpectCompleteRemovalWithoutRestart() {
    InstallParts parts;
    parts.myDocuments = false;
    CInstalledProduct product("Corvane Install", parts);
    ASSERT_TRUE(DeleteFileA(product.File("ReadMe.htm").c_str()));
    ASSERT_TRUE(DeleteFileA(product.File("image\\left.gif").c_str()));
    CSetupProcess setup("uninstall");
    AnswerJourney(setup, {Others(IDNO), Lists(IDYES, 60), Shortcut(product.Desktop("Drive List.lnk"), IDYES)},
                  kUninstallTitle);
    product.ExpectProgramFiles(false);
    product.ExpectShellRegistration(false);
    product.ExpectUninstallEntry(false);
    product.ExpectUserPart(false, false, false);
    EXPECT_FALSE(FileExists(product.WinInit()));
    EXPECT_TRUE(PendingMoves().empty());
}

// Program files the user made read-only are no files in use: they go at once, and no restart is asked for.
void ExpectReadOnlyFilesRemovedWithoutRestart() {
    CInstalledProduct product;
    for (const std::string& name : CInstalledProduct::ProductFiles())
        ASSERT_TRUE(SetFileAttributesA(product.File(name).c_str(), FILE_ATTRIBUTE_READONLY)) << name;
    CSetupProcess setup("uninstall");
    AnswerJourney(setup,
                  {Others(IDNO), Lists(IDYES, 60), Shortcut(product.Desktop("My Documents.lnk"), IDYES),
                   Shortcut(product.Desktop("Drive List.lnk"), IDYES)},
                  kUninstallTitle);
    product.ExpectProgramFiles(false);
    EXPECT_FALSE(FileExists(product.WinInit()));
    EXPECT_TRUE(PendingMoves().empty());
}

TEST(UninstallOnWin98, ReadOnlyProgramFilesAreDeletedAtOnce) { ExpectReadOnlyFilesRemovedWithoutRestart(); }
TEST(UninstallOnNt4, ReadOnlyProgramFilesAreDeletedAtOnce) { ExpectReadOnlyFilesRemovedWithoutRestart(); }

TEST(UninstallOnWin95, MissingFilesAndShortcutsRaiseNoQuestion) { ExpectCompleteRemovalWithoutRestart(); }
TEST(UninstallOnWin98, MissingFilesAndShortcutsRaiseNoQuestion) { ExpectCompleteRemovalWithoutRestart(); }
TEST(UninstallOnWinMe, MissingFilesAndShortcutsRaiseNoQuestion) { ExpectCompleteRemovalWithoutRestart(); }
TEST(UninstallOnNt4, MissingFilesAndShortcutsRaiseNoQuestion) { ExpectCompleteRemovalWithoutRestart(); }
TEST(UninstallOnWin2k, MissingFilesAndShortcutsRaiseNoQuestion) { ExpectCompleteRemovalWithoutRestart(); }

// What the user is told when this user has nothing to uninstall, or has settings but no entry; the
// last row is a second uninstall after the first. Nothing changes.
void ExpectRefusals() {
    const struct {
        bool common, user;
        const char* text;
    } rows[] = {
        {true, false, "このユーザではインストールされていません"},
        {false, true, "上書きインストールしてからアンインストールしてください"},
        {false, false, "このユーザではインストールされていません"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.text);
        InstallParts parts;
        parts.common = row.common;
        parts.user = row.user;
        CInstalledProduct product("Corvane Install", parts);
        CSetupProcess setup("uninstall");
        AnswerJourney(setup, {Refusal(row.text)});
        if (row.common) product.ExpectProgramFiles(true);
        product.ExpectShellRegistration(row.common);
        product.ExpectUninstallEntry(row.common);
        product.ExpectUserPart(row.user, row.user, row.user);
    }
}

TEST(UninstallOnWin95, NothingToUninstallForThisUserIsRefused) { ExpectRefusals(); }
TEST(UninstallOnWin98, NothingToUninstallForThisUserIsRefused) { ExpectRefusals(); }
TEST(UninstallOnNt4, NothingToUninstallForThisUserIsRefused) { ExpectRefusals(); }
TEST(UninstallOnWin2k, NothingToUninstallForThisUserIsRefused) { ExpectRefusals(); }

TEST(UninstallOnWin98, SecondUninstallIsRefused) {
    CInstalledProduct product;
    {
        CSetupProcess first("uninstall");
        AnswerJourney(first,
                      {Others(IDNO), Lists(IDYES, 60), Shortcut(product.Desktop("My Documents.lnk"), IDYES),
                       Shortcut(product.Desktop("Drive List.lnk"), IDYES)},
                      kUninstallTitle);
    }
    CSetupProcess second("uninstall");
    AnswerJourney(second, {Refusal("このユーザではインストールされていません")});
}

TEST(UninstallOnWin98, CancelAtTheFirstQuestionChangesNothing) {
    CInstalledProduct product;
    auto setup = StartFromEntry(product);
    AnswerJourney(*setup, {Others(IDCANCEL)});
    product.ExpectEverythingInstalled();
    EXPECT_FALSE(FileExists(product.WinInit()));
}

TEST(UninstallOnWin2k, CancelAtTheFirstQuestionChangesNothing) {
    CInstalledProduct product;
    auto setup = StartFromEntry(product);
    AnswerJourney(*setup, {Others(IDCANCEL)});
    product.ExpectEverythingInstalled();
}

// Yes to the restart when it is refused, for want of the right to it or by Windows: the user is told to
// restart, and the running setup program waits for that restart.
TEST(UninstallOnNt4, WindowsThatCannotRestartLeavesTheRestartToTheUser) {
    for (bool rightDenied : {true, false}) {
        SCOPED_TRACE(rightDenied ? "without the shutdown right" : "the restart refused");
        CInstalledProduct product;
        UniqueHandle token = rightDenied ? TokenWithoutShutdownRight() : UniqueHandle();
        std::unique_ptr<CRestartRefused> refused = rightDenied ? nullptr : std::make_unique<CRestartRefused>();
        CProcess setup(product.File("CVNSetup.exe"), "uninstall", product.Dir(), token.Get());
        std::vector<JourneyBox> boxes = {Others(IDNO), Lists(IDYES, 60),
                                         Shortcut(product.Desktop("My Documents.lnk"), IDYES),
                                         Shortcut(product.Desktop("Drive List.lnk"), IDYES), RestartQuestion(IDYES)};
        if (rightDenied) boxes.push_back(Refusal("ATP Error Code =1300"));
        boxes.push_back(Refusal(
            "Windows を再起動できませんでした。\nアンインストールを完了するため、Windows を再起動してください。"));
        AnswerJourney(setup, boxes, kUninstallTitle);
        EXPECT_TRUE(FileExists(product.File("CVNSetup.exe"))) << "in use until the restart";
        EXPECT_FALSE(FileExists(product.File("CVNMain.exe")));
    }
}

// Yes to the restart: Windows restarts at once, and on the way up deletes the setup program that was
// still running.
TEST(UninstallOnWin98, RestartNowRestartsWindowsWhichDeletesTheSetupProgram) {
    CInstalledProduct product;
    auto setup = StartFromEntry(product);
    AnswerJourney(*setup,
                  {Others(IDNO), Lists(IDYES, 60), Shortcut(product.Desktop("My Documents.lnk"), IDYES),
                   Shortcut(product.Desktop("Drive List.lnk"), IDYES), RestartQuestion(IDYES)},
                  kUninstallTitle);
    // The system starts up again after the program has been ended.
    for (DWORD start = GetTickCount(); FileExists(product.WinInit()) && GetTickCount() - start < 20000;) Sleep(50);
    EXPECT_FALSE(FileExists(product.WinInit())) << "the restart has carried it out";
    product.ExpectProgramFiles(false);
}

}  // namespace
