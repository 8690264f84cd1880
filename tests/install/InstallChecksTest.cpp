// The install mode's decisions before any window: refusals, install kinds with their texts, the write
// probe of Windows NT 4.0 against keys the user really may not write, and the directory check.
#include <gtest/gtest.h>

#include <windows.h>

#include <string>

#include "common/Text.h"
#include "install/InstallChecks.h"
#include "product/WriteProbe.h"
#include "product/InstallContext.h"
#include "support/BoxResponder.h"
#include "support/TmpfsDrive.h"
#include "support/Process.h"
#include "support/Registry.h"
#include "support/TempDir.h"

namespace {

const char kSettings[] = "Software\\Velden\\Corvane";
const char kUninstall[] = "SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Uninstall";
// Every refusal in these tests is expected as a box with this style, the stop icon and a single OK
// button.
const UINT kError = MB_OK | MB_ICONHAND;

// Builds the box a refusal must show: the given text, the caption CVNSetup.exe, the error style,
// and IDOK as the answer the responder gives it.
ExpectedBox ErrorBoxOf(const std::string& text) { return {text, "CVNSetup.exe", kError, IDOK}; }

// A context as a user's start from the package folder gives it, with no installation recorded.
class InstallChecks : public testing::Test {
protected:
    // Sibling keys are removed first, so a key left by an earlier run cannot make RunPreChecks
    // refuse. Empty installDir and installedVersion mean that no installation is recorded.
    void SetUp() override {
        Clean();
        ASSERT_TRUE(Copy(context.currentDir, PackageDir().c_str()));
        context.installDir[0] = '\0';
        context.installedVersion[0] = '\0';
    }
    // Cleans again so that a test which stops early leaves no sibling key behind for the next one.
    void TearDown() override { Clean(); }
    static void Clean() {
        DeleteTree(HKEY_CURRENT_USER, "Software\\Velden\\Sorrel");
        DeleteTree(HKEY_CURRENT_USER, "Software\\Velden\\Brindle");
    }
    CInstallContext context;
};
class InstallChecksOnWin98 : public InstallChecks {};
class InstallChecksOnWin2k : public InstallChecks {};
// The classes every Windows NT 4.0 has and Wine's registry lacks, with their handler lists.
class InstallChecksOnNt4 : public InstallChecks {
protected:
    void SetUp() override {
        InstallChecks::SetUp();
        // Storing a value makes each handler-list key exist under the five classes. Only the keys
        // a test denies, or deletes itself, then fail the probe.
        for (const char* cls : {"Directory", "*", "lnkfile", "InternetShortcut", "piffile"})
            StoreValue(HKEY_CLASSES_ROOT, (std::string(cls) + "\\shellex\\ContextMenuHandlers").c_str(), "Kept",
                       Dword(1));
    }
};

TEST_F(InstallChecksOnWin98, PassWhenStartedFromAFullPackage) {
    // A responder given no boxes expects none, so any refusal box here fails the test.
    CBoxResponder boxes;
    EXPECT_TRUE(RunPreChecks(context));
}

TEST_F(InstallChecksOnWin98, RefuseTheInstallationDirectoryAndADriveRoot) {
    {
        ASSERT_TRUE(Copy(context.installDir, context.currentDir));
        CBoxResponder boxes{ErrorBoxOf("インストールディレクトリからのインストールは出来ません")};
        EXPECT_FALSE(RunPreChecks(context));
    }
    {
        // The comparison is exact: the same folder in other letters is not the installation directory.
        std::string lower = context.currentDir;
        // Lower-cases the path in place. The ASSERT_NE check makes sure the path had capitals, or
        // this block would only repeat the first one.
        CharLowerA(&lower[0]);
        ASSERT_NE(lower, std::string(context.currentDir));
        ASSERT_TRUE(Copy(context.installDir, lower.c_str()));
        CBoxResponder boxes;
        EXPECT_TRUE(RunPreChecks(context));
    }
    // The entry is emptied so the drive-root refusal is reached, not the installation-directory
    // one.
    context.installDir[0] = '\0';
    for (const char* root : {"A:\\", "C:\\"}) {
        SCOPED_TRACE(root);
        ASSERT_TRUE(Copy(context.currentDir, root));
        CBoxResponder boxes{ErrorBoxOf("ルートディレクトリからのインストールは出来ません")};
        EXPECT_FALSE(RunPreChecks(context));
    }
}

TEST_F(InstallChecksOnWin98, RefuseAPackageWithoutOneOfItsFiles) {
    CTempDir source;
    CreateDirectoryA(source.File("image").c_str(), nullptr);
    for (const char* name : kPackageFiles)
        CopyFileA((PackageDir() + "\\" + name).c_str(), source.File(name).c_str(), FALSE);
    ASSERT_TRUE(Copy(context.currentDir, source.Path().c_str()));
    // One file is taken away per round and its bytes are written back at the end. The next round
    // then fails only for its own file, and the message names the path as listed.
    for (const char* name : {"image\\uninst.gif", "CVNMain.exe"}) {
        SCOPED_TRACE(name);
        std::string kept = ReadFileBytes(source.File(name));
        DeleteFileA(source.File(name).c_str());
        CBoxResponder boxes{ErrorBoxOf(std::string(name) + " が存在しません")};
        EXPECT_FALSE(RunPreChecks(context));
        WriteFileBytes(source.File(name), kept);
    }
}

TEST_F(InstallChecksOnWin98, RefuseWhileASiblingProductHasItsSettings) {
    const struct {
        const char* key;
        const char* message;
    } rows[] = {{"Software\\Velden\\Sorrel", "Sorrel をアンインストールしてください"},
                {"Software\\Velden\\Brindle", "Brindle をアンインストールしてください"}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.key);
        // The row's key is deleted after its check, so the second row finds only its own sibling.
        StoreValue(HKEY_CURRENT_USER, row.key, "Unrelated", Dword(1));  // the key alone is enough
        CBoxResponder boxes{ErrorBoxOf(row.message)};
        EXPECT_FALSE(RunPreChecks(context));
        DeleteTree(HKEY_CURRENT_USER, row.key);
    }
}

TEST_F(InstallChecksOnWin2k, RefuseOverwritingVersionsBefore181) {
    const struct {
        const char* version;
        bool allowed;
    } rows[] = {{"1.80", false}, {"1.5", false}, {"1.81", true}, {"1.9", true}, {"1.91", true}, {"", true}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.version);
        ASSERT_TRUE(Copy(context.installedVersion, row.version));
        CBoxResponder boxes;
        // The box is expected only on refused rows; an allowed row that shows one fails.
        if (!row.allowed)
            boxes.Expect(
                ErrorBoxOf("Windows 2000 で Ver.1.80 以前からの上書きインストールはできません\n"
                           "アンインストールしてからインストールしてください"));
        EXPECT_EQ(row.allowed, RunPreChecks(context));
    }
}

TEST_F(InstallChecksOnWin98, OldVersionsMayBeOverwrittenBefore2000) {
    // The same 1.80 that the Windows 2000 fixture refuses passes on this fixture.
    ASSERT_TRUE(Copy(context.installedVersion, "1.80"));
    CBoxResponder boxes;
    EXPECT_TRUE(RunPreChecks(context));
}

TEST_F(InstallChecksOnWin98, KindFollowsEntryAndSettings) {
    const struct {
        const char* installDir;
        const char* version;
        int kind;
        const char* text;
    } rows[] = {{"C:\\Corvane", "1.90", 3, "Ver.1.90 の上書きインストール"},
                {"C:\\Corvane", "", 2, "ユーザ追加インストール"},
                {"", "1.91", 3, "Ver.1.91 の上書きインストール"},
                {"", "", 3, "新規インストール"}};
    for (const auto& row : rows) {
        SCOPED_TRACE(testing::Message() << row.installDir << " / " << row.version);
        ASSERT_TRUE(Copy(context.installDir, row.installDir));
        ASSERT_TRUE(Copy(context.installedVersion, row.version));
        // The text is cleared so a row cannot pass on the text the previous row left.
        context.kindText[0] = '\0';
        CBoxResponder boxes;
        EXPECT_EQ(row.kind, DecideInstallKind(context));
        EXPECT_EQ(Utf8(row.text), Utf8(context.kindText));
    }
}

// The user's part copies nothing: the entry must name a folder that holds the programs.
TEST_F(InstallChecksOnWin98, AUserAdditionNeedsTheInstalledPrograms) {
    CTempDir temp;
    const std::string withoutTray = temp.File("without the tray"), empty = temp.File("empty");
    CreateDirectoryA(empty.c_str(), nullptr);
    CreateDirectoryA(withoutTray.c_str(), nullptr);
    // Three programs are copied, and CVNTray.exe is not among them.
    for (const char* program : {"CVNMain.exe", "CVNSetup.exe", "CVNList.dll"})
        CopyFileA((PackageDir() + "\\" + program).c_str(), (withoutTray + "\\" + program).c_str(), FALSE);
    // The refused places are a missing folder, a relative name, a UNC path, an empty folder, a
    // folder without the tray, and a path ending in a backslash. The message repeats each one
    // exactly as given.
    const std::string refused[] = {temp.File("gone"), "Corvane",         "\\\\server\\share\\Corvane", empty,
                                   withoutTray,       temp.Path() + "\\"};
    for (const std::string& dir : refused) {
        SCOPED_TRACE(dir);
        ASSERT_TRUE(Copy(context.installDir, dir.c_str()));
        CBoxResponder boxes{
            ErrorBoxOf(dir + " に Corvane のプログラムがありません\nユーザ追加インストールはできません")};
        EXPECT_FALSE(InstalledProgramsPresent(context));
    }
    // The package folder holds every program, so it passes with no box.
    ASSERT_TRUE(Copy(context.installDir, PackageDir().c_str()));
    CBoxResponder noBoxes;
    EXPECT_TRUE(InstalledProgramsPresent(context));
}

// On Windows NT 4.0 an administrator may have kept the user from the machine's keys.
TEST_F(InstallChecksOnNt4, EveryKeyTheUserMayNotWriteIsNamedAndTheKindFollows) {
    const std::string uninstallMessage =
        "HKEY_LOCAL_MACHINE\\SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Uninstall が無いか書き込み権限が足りません";
    const std::string driveMessage = "HKEY_CLASSES_ROOT\\Drive\\shell が無いか書き込み権限が足りません";
    const std::string pifMessage =
        "HKEY_CLASSES_ROOT\\piffile\\shellex\\ContextMenuHandlers が無いか書き込み権限が足りません";
    const struct {
        const char* installDir;
        const char* version;
        int kind;
        const char* kindMessage;
        const char* text;
    } rows[] = {
        {"C:\\Corvane", "1.90", 2, "権限不足でユーザ追加インストールに変更します", "ユーザ追加インストール"},
        {"", "1.90", 0, "権限不足で上書きインストールできません", ""},
        {"", "", 0, "権限不足で新規インストールできません", ""},
    };
    // The value makes the Uninstall key exist, so the probe meets a key it may not write rather
    // than a missing one.
    StoreValue(HKEY_LOCAL_MACHINE, kUninstall, "Kept", Dword(1));
    CDeniedKey uninstall(HKEY_LOCAL_MACHINE, kUninstall);
    CDeniedKey drive(HKEY_CLASSES_ROOT, "Drive\\shell");
    CDeniedKey pif(HKEY_CLASSES_ROOT, "piffile\\shellex\\ContextMenuHandlers");
    for (const auto& row : rows) {
        SCOPED_TRACE(row.kindMessage);
        ASSERT_TRUE(Copy(context.installDir, row.installDir));
        ASSERT_TRUE(Copy(context.installedVersion, row.version));
        context.kindText[0] = '\0';
        // All nine are probed, in their order, before the kind is told.
        CBoxResponder boxes{ErrorBoxOf(uninstallMessage), ErrorBoxOf(driveMessage), ErrorBoxOf(pifMessage),
                            ErrorBoxOf(row.kindMessage)};
        EXPECT_EQ(row.kind, DecideInstallKind(context));
        EXPECT_EQ(Utf8(row.text), Utf8(context.kindText));
    }
    {
        // The user's part needs no machine key: no probe, no message.
        ASSERT_TRUE(Copy(context.installDir, "C:\\Corvane"));
        context.installedVersion[0] = '\0';
        CBoxResponder boxes;
        EXPECT_EQ(2, DecideInstallKind(context));
    }
}

TEST_F(InstallChecksOnNt4, MissingHandlerListsFallBackToTheirShellexOrClassKey) {
    // lnkfile has no shellex at all and InternetShortcut no handler list; each class key may be written.
    DeleteTree(HKEY_CLASSES_ROOT, "lnkfile\\shellex");
    // The class key is given a value so it still exists once its shellex is deleted.
    // InternetShortcut\shellex at 230 is kept the same way.
    StoreValue(HKEY_CLASSES_ROOT, "lnkfile", "Kept", Dword(1));
    DeleteTree(HKEY_CLASSES_ROOT, "InternetShortcut\\shellex\\ContextMenuHandlers");
    StoreValue(HKEY_CLASSES_ROOT, "InternetShortcut\\shellex", "Kept", Dword(1));
    {
        CBoxResponder boxes;
        EXPECT_TRUE(ProbeWriteRights(context));
    }
    {
        // A class key the user may not write does not stand in for its missing list.
        CDeniedKey denied(HKEY_CLASSES_ROOT, "lnkfile");
        // The message names the missing handler list, not the class key it fell back to.
        CBoxResponder boxes{
            ErrorBoxOf("HKEY_CLASSES_ROOT\\lnkfile\\shellex\\ContextMenuHandlers が無いか書き込み権限が足りません")};
        EXPECT_FALSE(ProbeWriteRights(context));
    }
}

TEST_F(InstallChecksOnWin98, TheProbePassesWithoutRegistryRights) {
    // The key is denied, yet the probe passes with no box on this fixture.
    CDeniedKey denied(HKEY_CLASSES_ROOT, "Drive\\shell");
    CBoxResponder boxes;
    EXPECT_TRUE(ProbeWriteRights(context));
}

// Both ways of asking, the one Windows 95 before OSR2 has and the one for large disks, tell the same room.
TEST(FreeSpace, IsTheRoomLeftOnTheDriveOfADirectoryNotMadeYet) {
    CTmpfsDrive drive;
    ASSERT_TRUE(drive.Ready());
    // With 100 KiB written, both ways must report 204800 - 102400 = 102400 free bytes and
    // 4096-byte clusters. Neither the Corvane folder nor the folder below it exists, so the answer
    // comes from the drive.
    WriteFileBytes(drive.Path("taken"), std::string(100 * 1024, 'x'));
    for (bool extended : {true, false}) {
        SCOPED_TRACE(extended);
        DWORDLONG freeBytes = 0;
        DWORD cluster = 0;
        EXPECT_TRUE(FreeSpaceAt(drive.Path("Corvane\\below").c_str(), freeBytes, cluster, extended));
        EXPECT_EQ(200u * 1024 - 100 * 1024, freeBytes);
        EXPECT_EQ(4096u, cluster);
    }
    DWORDLONG freeBytes = 0;
    DWORD cluster = 0;
    // A relative name has no drive to ask, so the call fails. The last argument is left to its
    // default here.
    EXPECT_FALSE(FreeSpaceAt("Corvane", freeBytes, cluster)) << "no drive to ask";
}

TEST(InstallDirProblem, RefusesWhatCannotTakeTheProduct) {
    const char* const notFull =
        "インストールディレクトリはドライブ名から始まるフォルダのフルパスで指定してください\n"
        "(例 C:\\Program Files\\Corvane)";
    const char* const forbidden = "インストールディレクトリに使えない文字が含まれています\n( / : * ? \" < > | )";
    const char* const tooLong = "インストールディレクトリのパスが長すぎます";
    // 237 bytes, plus the backslash and the 21 bytes of image\newpreview1.jpg, come to 259. With
    // the terminator that is 260 bytes, so one byte more is too long.
    const std::string longest = "C:\\" + std::string(234, 'a');  // 237 bytes: "image\newpreview1.jpg" still fits
    // A trailing backslash, a doubled backslash, and a UNC path with no folder under the share are
    // all refused as not full. A tab counts as a forbidden character.
    const struct {
        std::string directory;
        const char* problem;
    } rows[] = {
        {"C:\\Program Files\\Corvane", nullptr},
        {"d:\\ソフト\\表示", nullptr},  // trail bytes 0x5C are no separators
        {"\\\\server\\share\\Corvane", nullptr},
        {longest, nullptr},
        {"", "インストールディレクトリを入力してください"},
        {"Corvane", notFull},
        {"\\Corvane", notFull},
        {"C:Corvane", notFull},
        {"C:\\", notFull},
        {"C:\\Corvane\\", notFull},
        {"C:\\Program Files\\\\Corvane", notFull},
        {"\\\\server\\share", notFull},
        {"\\\\server\\share\\", notFull},
        {"\\\\server", notFull},
        {"C:\\Cor*vane", forbidden},
        {"C:\\Corvane?", forbidden},
        {"C:\\a:b", forbidden},
        {"C:\\a/b", forbidden},
        {"C:\\a\"b", forbidden},
        {"C:\\a|b", forbidden},
        {"C:\\a\tb", forbidden},
        {longest + "a", tooLong},
        {"C:\\" + std::string(300, 'a'), tooLong},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(Utf8(row.directory));
        const char* problem = InstallDirProblem(row.directory.c_str());
        // A null result is turned into "(none)" so EXPECT_EQ compares text, not pointers.
        EXPECT_EQ(Utf8(row.problem ? row.problem : "(none)"), Utf8(problem ? problem : "(none)"));
    }
}

TEST_F(InstallChecksOnWin98, TheDirectoryMustGoInAFolderThatExists) {
    CTempDir temp;
    WriteFileBytes(temp.File("taken"), "a file");
    // This folder's name ends in a kanji whose second byte is 0x5C. The rows check that it is not
    // split there.
    CreateDirectoryA(temp.File("ソフト表").c_str(), nullptr);
    const struct {
        std::string directory;
        // When the parent is missing or is a file, the message names that parent. When the
        // directory itself is a file, it gets its own message.
        std::string message;
    } rows[] = {
        {temp.File("Corvane"), ""},
        {temp.File("ソフト表\\Corvane"), ""},
        {temp.File("ソフト表"), ""},  // an existing folder is installed into
        {"C:\\Corvane", ""},
        {temp.File("missing\\Corvane"),
         temp.File("missing") + " がありません\nインストールディレクトリは既にあるフォルダの中に指定してください"},
        {temp.File("taken\\Corvane"),
         temp.File("taken") + " がありません\nインストールディレクトリは既にあるフォルダの中に指定してください"},
        {temp.File("taken"),
         temp.File("taken") + " はファイルです\nインストールディレクトリにはフォルダを指定してください"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(Utf8(row.directory));
        // The buffer starts as "junk", so a usable place must leave it empty.
        char message[400] = "junk";
        EXPECT_EQ(row.message.empty(), InstallDirPlaceUsable(row.directory.c_str(), message));
        EXPECT_EQ(Utf8(row.message), Utf8(message));
    }
}

}  // namespace
