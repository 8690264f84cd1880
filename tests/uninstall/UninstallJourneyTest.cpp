// Uninstalling after a real install: the product installed through its window as a user does, then
// "uninstall" started as the uninstall entry starts it, every box answered by its text; what the
// machine and the user have afterwards, up to the next start of Windows. Each journey has a Wine prefix
// of its own.
#include <gtest/gtest.h>

#include <windows.h>

#include <algorithm>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "product/InstallContext.h"
#include "support/InstallJourney.h"
#include "support/MachineSnapshot.h"
#include "support/Registry.h"
#include "uninstall/InstalledProduct.h"

namespace {

class CUninstallJourney : public CInstallJourney {
protected:
    // The product installed for this user, its tray running, as the uninstall finds it.
    void InstallForReal() {
        InstallThroughTheWindow("新規インストール");
        ExpectFilesInstalled();
        ExpectTrayRunning();
        shortSetup = ShortPath(target + "\\CVNSetup.exe");
        shortTray = ShortPath(target + "\\CVNTray.exe");
    }
    std::unique_ptr<CProcess> StartFromEntry() { return CInstallJourney::StartFromEntry(context.machineRoot); }
    void ExpectTrayEnded() const {
        EXPECT_TRUE(WaitUntil([] { return FindWindowA("CVNTrayWindow", nullptr) == nullptr; }))
            << "the tray was told to close";
    }
    // The tray is told to close but not waited for: when it still held its program, that file goes at the
    // next start too. Tells whether it did, from what the machine keeps for the next start.
    bool TrayHeldItsFile(const std::vector<std::string>& delayed) const {
        return std::find(delayed.begin(), delayed.end(), target + "\\CVNTray.exe") != delayed.end();
    }
    // The files deleted at the next start: from WinInit.ini's lines on Windows 95, 98 and Me, from the
    // system's delayed moves on Windows NT.
    std::vector<std::string> DeletedAtTheNextStart() const {
        std::vector<std::string> files;
        const std::string winInit = ReadFileBytes(WinInitPath());
        for (const auto& [longPath, shortPath] : {std::make_pair(target + "\\CVNTray.exe", shortTray),
                                                  std::make_pair(target + "\\CVNSetup.exe", shortSetup)}) {
            if (winInit.find("NUL=" + shortPath + "\r\n") != std::string::npos) files.push_back(longPath);
        }
        std::vector<std::string> moves = PendingMoves();
        for (size_t i = 0; i + 1 < moves.size(); i += 2) {
            EXPECT_EQ("", moves[i + 1]) << "a deletion, not a move: " << moves[i];
            files.push_back(moves[i].substr(moves[i].compare(0, 4, "\\??\\") == 0 ? 4 : 0));
        }
        return files;
    }
    // Only CVNSetup.exe, which runs the uninstall, and maybe the tray's program wait for the next start,
    // and every other file of the product is gone.
    void ExpectOnlyFilesInUseLeft() const {
        std::vector<std::string> delayed = DeletedAtTheNextStart();
        const bool trayHeld = TrayHeldItsFile(delayed);
        std::vector<std::string> expected;
        if (trayHeld) expected.push_back(target + "\\CVNTray.exe");
        expected.push_back(target + "\\CVNSetup.exe");
        EXPECT_EQ(expected, delayed);
        for (const char* name : kPackageFiles) {
            const bool inUse = std::string(name) == "CVNSetup.exe" || (trayHeld && std::string(name) == "CVNTray.exe");
            EXPECT_EQ(inUse, FileExists(target + "\\" + name)) << name;
        }
        EXPECT_FALSE(FileExists(target + "\\image"));
    }
    std::string WinInitPath() const { return WindowsDir() + "\\WinInit.ini"; }
    // The user's part, as the uninstall leaves it when every question about it is answered Yes.
    void ExpectUsersPartGone() const {
        ExpectUserPart(context, false, false, false);
        EXPECT_TRUE(FileExists(recordDir)) << "the record folder stays";
    }
    // The uninstall's questions about this user's files, all answered Yes.
    std::vector<JourneyBox> UsersPartAnsweredYes(int listsProgress) const {
        return {Lists(IDYES, listsProgress), Shortcut(desktop + "\\My Documents.lnk", IDYES),
                Shortcut(desktop + "\\Drive List.lnk", IDYES)};
    }

    CInstallContext context;  // the registry roots of this Windows kind
    std::string shortSetup, shortTray;
};

class UninstallJourneyOnWin98 : public CUninstallJourney {};
class UninstallJourneyOnWin2k : public CUninstallJourney {};

TEST_F(UninstallJourneyOnWin98, AnsweredNoRemovesEverythingAndTheRunningSetupGoesAtTheRestart) {
    InstallForReal();
    auto setup = StartFromEntry();
    AnswerJourney(*setup,
                  {Others(IDNO),
                   Lists(IDYES, 60,
                         [&] {
                             ExpectShellKeys(HKEY_CLASSES_ROOT, false);
                             ExpectEntryKey(HKEY_LOCAL_MACHINE, target, false);
                             ExpectOnlyFilesInUseLeft();
                             const std::string winInit = ReadFileBytes(WinInitPath());
                             EXPECT_TRUE(winInit == "[Rename]\r\nNUL=" + shortSetup + "\r\n" ||
                                         winInit == "[Rename]\r\nNUL=" + shortTray + "\r\nNUL=" + shortSetup + "\r\n")
                                 << winInit;
                             EXPECT_TRUE(FileExists(recordDir + "\\CVNRecent.lst")) << "not before its question";
                         }),
                   Shortcut(desktop + "\\My Documents.lnk", IDYES,
                            [&] {
                                EXPECT_FALSE(FileExists(recordDir + "\\CVNRecent.lst"));
                                EXPECT_FALSE(FileExists(recordDir + "\\CVNFavorites.lst"));
                                EXPECT_FALSE(KeyExists(HKEY_CURRENT_USER, kSettings));
                                EXPECT_FALSE(FileExists(startup + "\\CVNTray.lnk")) << "gone without a question";
                            }),
                   Shortcut(desktop + "\\Drive List.lnk", IDYES), RestartQuestion(IDNO)},
                  kUninstallTitle);
    ExpectUsersPartGone();
    ExpectTrayEnded();
    EXPECT_TRUE(FileExists(target + "\\CVNSetup.exe")) << "in use until the end of the uninstall";
    RestartWindows();
    ExpectProgramFiles(target, false);
    EXPECT_FALSE(FileExists(WinInitPath())) << "Windows has carried it out";
}

// Others keep the product: nothing of the machine's part is touched; a second uninstall finds nothing
// left for this user.
TEST_F(UninstallJourneyOnWin98, AnsweredYesRemovesOnlyWhatBelongsToThisUser) {
    InstallForReal();
    {
        auto setup = StartFromEntry();
        std::vector<JourneyBox> boxes = {Others(IDYES)};
        for (const JourneyBox& box : UsersPartAnsweredYes(0)) boxes.push_back(box);
        AnswerJourney(*setup, boxes, kUserUninstallTitle);
    }
    ExpectFilesInstalled();
    ExpectUninstallEntry(HKEY_LOCAL_MACHINE);
    ExpectShellRegistration(HKEY_CLASSES_ROOT);
    ExpectUsersPartGone();
    ExpectTrayEnded();
    EXPECT_FALSE(FileExists(WinInitPath())) << "nothing waits for a restart";
    auto second = StartFromEntry();
    AnswerJourney(*second, {Refusal("このユーザではインストールされていません")});
    ExpectFilesInstalled();
    ExpectUninstallEntry(HKEY_LOCAL_MACHINE);
}

// Windows 2000 keeps the registration and the entry per user, so they go; the shared files only go
// after their own question, and No keeps them all with nothing left for a restart.
TEST_F(UninstallJourneyOnWin2k, AnsweredYesAndNoToTheSharedFilesKeepsThemWithoutARestart) {
    InstallForReal();
    auto setup = StartFromEntry();
    std::vector<JourneyBox> boxes = {Others(IDYES), SharedFiles(target, IDNO, [&] {
                                         ExpectShellKeys(context.classesRoot, false);
                                         ExpectEntryKey(context.machineRoot, target, true);
                                         ExpectFilesInstalled();
                                     })};
    for (const JourneyBox& box : UsersPartAnsweredYes(60)) boxes.push_back(box);
    boxes[2].whileShown = [&] { ExpectEntryKey(context.machineRoot, target, false); };
    AnswerJourney(*setup, boxes, kUninstallTitle);
    ExpectFilesInstalled();
    EXPECT_TRUE(PendingMoves().empty());
    ExpectUsersPartGone();
    ExpectTrayEnded();
}

// The system's own uninstaller runs the entry of a real install; Yes to the shared files takes them too,
// but for the running setup, which waits for the next start. The user installs again before that start:
// the new installation is whole after it.
TEST_F(UninstallJourneyOnWin2k, SystemsUninstallerTakesTheFilesAfterTheSecondQuestionAndAReinstallSurvivesTheRestart) {
    InstallForReal();
    char system[MAX_PATH] = "";
    GetSystemDirectoryA(system, sizeof system);
    CProcess uninstaller(std::string(system) + "\\uninstaller.exe", "--remove Corvane", system);
    std::vector<JourneyBox> boxes = {Others(IDYES), SharedFiles(target, IDYES, [&] { ExpectFilesInstalled(); })};
    for (const JourneyBox& box : UsersPartAnsweredYes(60)) boxes.push_back(box);
    boxes[2].whileShown = [&] {
        ExpectShellKeys(context.classesRoot, false);
        ExpectEntryKey(context.machineRoot, target, false);
        ExpectOnlyFilesInUseLeft();
        EXPECT_FALSE(FileExists(WinInitPath())) << "Windows NT has its own delayed deletion";
    };
    boxes.push_back(RestartQuestion(IDNO));
    AnswerJourneyOfAnyProcess("CVNSetup.exe", boxes, kUninstallTitle);
    DWORD code = 99;
    EXPECT_TRUE(uninstaller.WaitForExit(code));
    ExpectUsersPartGone();
    ExpectTrayEnded();

    InstallThroughTheWindow("新規インストール");
    EXPECT_EQ(std::vector<std::string>(), PendingMoves()) << "the uninstall's deletion would take the new setup";
    RestartWindows();
    ExpectFilesInstalled();
    ExpectUninstallEntry(HKEY_CURRENT_USER);
}

// After an install, its uninstall and the restart the machine is as before, but for what is left on
// purpose: the installation folder with the plug-in folder and its read-me, the record folder, the maker's
// key that its three products share, and the empty handler lists the registration had to create (a fresh
// Wine machine has none; Windows has them). The shell keys' empty default verbs are gone, which the shell
// reads alike. Windows keeps its own copy of the restart's work (wininit.bak), and Wine its own
// bookkeeping under its key.
TEST_F(UninstallJourneyOnWin98, LeavesNothingOfTheProductButWhatIsMeantToStay) {
    const std::set<std::string> before = Snapshot();
    InstallForReal();
    auto setup = StartFromEntry();
    std::vector<JourneyBox> boxes = {Others(IDNO)};
    for (const JourneyBox& box : UsersPartAnsweredYes(60)) boxes.push_back(box);
    boxes.push_back(RestartQuestion(IDNO));
    AnswerJourney(*setup, boxes, kUninstallTitle);
    ExpectTrayEnded();
    RestartWindows();
    std::vector<std::string> meantToStay = {
        target,
        target + "\\for Susie Plugin",
        target + "\\for Susie Plugin\\Readme.txt",
        WindowsDir() + "\\wininit.bak",
        recordDir,
        "HKCU\\Software\\Velden",
        "HKLM\\Software\\Classes\\Directory\\shellex",
        "HKLM\\Software\\Classes\\Directory\\shellex\\ContextMenuHandlers",
        "HKLM\\Software\\Classes\\InternetShortcut\\shellex",
        "HKLM\\Software\\Classes\\InternetShortcut\\shellex\\ContextMenuHandlers",
        "HKLM\\Software\\Classes\\piffile",
        "HKLM\\Software\\Classes\\piffile\\shellex",
        "HKLM\\Software\\Classes\\piffile\\shellex\\ContextMenuHandlers",
    };
    std::vector<std::string> emptyVerbs;
    for (const char* shell : {"Directory", "Drive"})
        emptyVerbs.push_back(std::string("HKLM\\Software\\Classes\\") + shell + "\\shell [] 1 " + std::string(1, '\0'));
    ExpectOnlyLeft(before, meantToStay, emptyVerbs, {"HKCU\\Software\\Wine\\"});
}

}  // namespace
