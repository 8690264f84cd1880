// Shell registration and start types: exact registry contents, and the system's own shell starting the
// menu program through what was registered.
#include <gtest/gtest.h>

#include <ole2.h>
#include <shellapi.h>
#include <shlobj.h>

#include <memory>
#include <string>

#include "common/Text.h"
#include "product/InstallContext.h"
#include "product/ShellRegistration.h"
#include "product/WriteProbe.h"
#include "support/Process.h"
#include "support/Registry.h"
#include "support/TempDir.h"

namespace {

// CLSID key of the shell extension; kServerKey is its InProcServer32 subkey, which holds the DLL
// path and the threading model.
const char kClsidKey[] = "CLSID\\{5B1C7A40-3E2D-4F61-8A9B-2C4D6E8F0A13}";
const char kServerKey[] = "CLSID\\{5B1C7A40-3E2D-4F61-8A9B-2C4D6E8F0A13}\\InProcServer32";
const char kEntry[] = "SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\Corvane";
// The five class keys under which the CVNListMenu context-menu handler is registered: folders, all
// files, shortcuts, internet shortcuts and PIF files.
const char* const kHandlerKeys[] = {
    "Directory\\shellex\\ContextMenuHandlers\\CVNListMenu", "*\\shellex\\ContextMenuHandlers\\CVNListMenu",
    "lnkfile\\shellex\\ContextMenuHandlers\\CVNListMenu", "InternetShortcut\\shellex\\ContextMenuHandlers\\CVNListMenu",
    "piffile\\shellex\\ContextMenuHandlers\\CVNListMenu"};

// Leaves the classes as a Windows machine has them before the product: shell keys without our verb.
void CleanClasses(HKEY classes) {
    // Each shell key is rebuilt holding only an open verb with a localized label, which
    // ExpectShellStartType later checks for, to prove that other verbs survive.
    for (const char* shell : {"Directory\\shell", "Drive\\shell"}) {
        DeleteTree(classes, shell);
        StoreValue(classes, (std::string(shell) + "\\open").c_str(), nullptr, Sz("開く(&O)"));
    }
    DeleteTree(classes, kClsidKey);
    for (const char* key : kHandlerKeys) DeleteTree(classes, key);
}

// The context member is constructed before SetUp runs; SetUp then replaces its installDir with the
// package folder, so the registered commands point at the built files.
class ShellOnWin98 : public testing::Test {
protected:
    void SetUp() override {
        CleanClasses(HKEY_CLASSES_ROOT);
        ASSERT_TRUE(Copy(context.installDir, PackageDir().c_str()));
    }
    void TearDown() override {
        CleanClasses(HKEY_CLASSES_ROOT);
        // The machine uninstall entry is removed here because derived fixtures write it.
        DeleteTree(HKEY_LOCAL_MACHINE, kEntry);
    }
    // Expected verb command: the quoted program path followed by %L, the shell's placeholder for
    // the item's long path.
    std::string Command() const { return "\"" + PackageDir() + "\\CVNMain.exe\" %L"; }
    CInstallContext context;
};

// What a given start type leaves in one shell key (Directory\shell or Drive\shell) of a class root.
void ExpectShellStartType(HKEY classes, const char* shell, int type, const std::string& command) {
    SCOPED_TRACE(shell);
    std::string verb = std::string(shell) + "\\Corvane";
    EXPECT_EQ(type == 2 ? Sz("Corvane") : Missing(), ReadValue(classes, shell, nullptr));
    EXPECT_EQ(type > 0 ? Sz("Corvane(&A)") : Missing(), ReadValue(classes, verb.c_str(), nullptr));
    EXPECT_EQ(type > 0 ? Sz(command) : Missing(), ReadValue(classes, (verb + "\\command").c_str(), nullptr));
    // For type 0 the verb key itself must be gone, not just emptied.
    EXPECT_EQ(type > 0, KeyExists(classes, verb.c_str()));
    EXPECT_EQ(Sz("開く(&O)"), ReadValue(classes, (std::string(shell) + "\\open").c_str(), nullptr))
        << "other verbs stay";
}

// What a given start type leaves under one class root.
void ExpectStartType(HKEY classes, int type, const std::string& command) {
    for (const char* shell : {"Directory\\shell", "Drive\\shell"}) ExpectShellStartType(classes, shell, type, command);
}

void RunMode(const char* word) {
    CSetupProcess setup(word);
    // Starting at 99 means that a code the wait never wrote cannot pass as 0.
    DWORD code = 99;
    ASSERT_TRUE(setup.WaitForExit(code)) << word;
    EXPECT_EQ(0u, code) << word;
}

// The mode word's run when it shows one error box, answered OK, and ends as every mode does.
void RunModeWithOneErrorBox(const char* word, const std::string& text) {
    SCOPED_TRACE(word);
    CSetupProcess setup(word);
    // A null result means no box appeared in time, and the test stops before answering it.
    HWND box = setup.WaitForBox();
    ASSERT_NE(nullptr, box);
    ShownBox shown = setup.Answer(box, IDOK);
    EXPECT_EQ(Utf8(text), Utf8(shown.text));
    EXPECT_EQ("CVNSetup.exe", shown.title);
    // ButtonsOf must report only an OK button for the box's style.
    EXPECT_EQ("OK", ButtonsOf(shown.style));
    DWORD code = 99;
    ASSERT_TRUE(setup.WaitForExit(code));
    EXPECT_EQ(0u, code);
    // A second short wait of 300 ms, after the process has exited, shows that no further box came.
    EXPECT_EQ(nullptr, setup.WaitForBox(300)) << "one box only";
}

TEST_F(ShellOnWin98, StartTypesWriteExactlyTheirKeys) {
    // The sequence covers 2 from a clean state, then 2 to 0, 0 to 1, 1 to 2, 2 to 2 and 2 to 0;
    // after each step exactly the keys of the new type must be present.
    for (int type : {2, 0, 1, 2, 2, 0}) {  // each switch from whatever was there; type 2 twice is as once
        SCOPED_TRACE(type);
        SetStartType(context, static_cast<StartType>(type));
        ExpectStartType(HKEY_CLASSES_ROOT, type, Command());
    }
}

TEST_F(ShellOnWin98, AnotherProgramsDefaultVerbGivesWayToOurTypes) {
    for (int type : {1, 2}) {
        SCOPED_TRACE(type);
        // Before each type the shell keys get another program's default "open"; afterwards the
        // default must match the type exactly, so type 1 clears it and type 2 replaces it.
        for (const char* shell : {"Directory\\shell", "Drive\\shell"})
            StoreValue(HKEY_CLASSES_ROOT, shell, nullptr, Sz("open"));
        SetStartType(context, static_cast<StartType>(type));
        ExpectStartType(HKEY_CLASSES_ROOT, type, Command());
    }
}

TEST_F(ShellOnWin98, InstallDirectoryWithBlanksIsQuotedInTheCommand) {
    ASSERT_TRUE(Copy(context.installDir, "C:\\Program Files\\表示 Corvane"));
    // The blanks and non-ASCII characters in the folder name must stay inside the quotes of the
    // command.
    SetStartType(context, kStartTypeVerb);
    EXPECT_EQ(Sz("\"C:\\Program Files\\表示 Corvane\\CVNMain.exe\" %L"),
              ReadValue(HKEY_CLASSES_ROOT, "Directory\\shell\\Corvane\\command", nullptr));
}

TEST_F(ShellOnWin98, ExtensionIsRegisteredAsALoadableServerAndRemovedAgain) {
    RegisterExtension(context);
    EXPECT_EQ(Sz("CVNList Shell Extension"), ReadValue(HKEY_CLASSES_ROOT, kClsidKey, nullptr));
    EXPECT_EQ(Sz(PackageDir() + "\\CVNList.dll"), ReadValue(HKEY_CLASSES_ROOT, kServerKey, nullptr));
    EXPECT_EQ(Sz("Apartment"), ReadValue(HKEY_CLASSES_ROOT, kServerKey, "ThreadingModel"));
    for (const char* key : kHandlerKeys)
        EXPECT_EQ(Sz("{5B1C7A40-3E2D-4F61-8A9B-2C4D6E8F0A13}"), ReadValue(HKEY_CLASSES_ROOT, key, nullptr)) << key;

    // The system finds the menu handler through what was written.
    const CLSID extension = {0x5B1C7A40, 0x3E2D, 0x4F61, {0x8A, 0x9B, 0x2C, 0x4D, 0x6E, 0x8F, 0x0A, 0x13}};
    IContextMenu* menu = nullptr;
    // Success shows that the written keys let COM load the DLL and hand out IContextMenu.
    ASSERT_EQ(S_OK, CoCreateInstance(extension, nullptr, CLSCTX_INPROC_SERVER, IID_IContextMenu,
                                     reinterpret_cast<void**>(&menu)));
    menu->Release();

    UnregisterExtension(context);
    EXPECT_FALSE(KeyExists(HKEY_CLASSES_ROOT, kClsidKey));
    for (const char* key : kHandlerKeys) EXPECT_FALSE(KeyExists(HKEY_CLASSES_ROOT, key)) << key;
    // Unregistering deletes the handler keys but keeps their shared ContextMenuHandlers parent.
    EXPECT_TRUE(KeyExists(HKEY_CLASSES_ROOT, "lnkfile\\shellex\\ContextMenuHandlers")) << "only our own keys go";
}

class StartTypeOnWin98 : public ShellOnWin98 {
protected:
    // The uninstall entry points at the package so that the setup process finds the installation,
    // and a folder whose name has a blank and non-ASCII characters is created for the shell to
    // open.
    void SetUp() override {
        ShellOnWin98::SetUp();
        StoreValue(HKEY_LOCAL_MACHINE, kEntry, "InstallDir", Sz(PackageDir()));
        folder = dir.File("表示 フォルダ");
        CreateDirectoryA(folder.c_str(), nullptr);
    }
    CTempDir dir;
    std::string folder;
};

TEST_F(StartTypeOnWin98, ModeWordsSwitchWhatTheShellStarts) {
    RunMode("starttype2");
    ExpectStartType(HKEY_CLASSES_ROOT, 2, Command());
    // Each check compares what ShellOpens reports with the item's path; once the verb is removed,
    // an empty result is expected.
    EXPECT_EQ(folder, ShellOpens("Directory", nullptr, folder)) << "the default action of a folder is ours";
    EXPECT_EQ("C:\\", ShellOpens("Drive", nullptr, "C:\\")) << "and of a drive";

    RunMode("starttype1");
    ExpectStartType(HKEY_CLASSES_ROOT, 1, Command());
    EXPECT_EQ(folder, ShellOpens("Directory", "Corvane", folder)) << "the verb of the right-click menu";
    EXPECT_EQ("C:\\", ShellOpens("Drive", "Corvane", "C:\\"));

    RunMode("starttype0");
    ExpectStartType(HKEY_CLASSES_ROOT, 0, Command());
    EXPECT_EQ("", ShellOpens("Directory", "Corvane", folder));
    EXPECT_EQ("", ShellOpens("Drive", "Corvane", "C:\\"));
}

// Without a usable installation folder the verb would start "\CVNMain.exe" from the root of the current
// drive; the registration that is there stays byte for byte and the user is told why, once.
TEST_F(StartTypeOnWin98, WithoutAUsableInstallationFolderNothingChanges) {
    const std::string unknown =
        "インストール先が分からないため、メニューの起動方法を変更できません。\nCorvane をインストールし直してください。";
    const std::string unusable =
        "インストール先のフォルダ名が長すぎるか \" を含むため、メニューの起動方法を変更できません。\n"
        "別のフォルダにインストールし直してください。";
    // The rows with no entry or an empty InstallDir expect the unknown-folder message; a
    // 243-character path and a path containing a quote expect the unusable-folder message.
    const struct {
        const char* what;
        bool entry;
        std::string installDir;
        // The reference member binds to one of the two message strings above, which outlive the
        // rows.
        const std::string& message;
    } rows[] = {{"no uninstall entry", false, "", unknown},
                {"empty InstallDir", true, "", unknown},
                {"over-long InstallDir", true, "C:\\" + std::string(240, 'd'), unusable},
                {"quote in InstallDir", true, "C:\\a\" x", unusable}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        // Every row starts from the type 1 registration, which both mode words must then leave
        // unchanged.
        SetStartType(context, kStartTypeVerb);  // what a working installation left
        DeleteTree(HKEY_LOCAL_MACHINE, kEntry);
        if (row.entry) StoreValue(HKEY_LOCAL_MACHINE, kEntry, "InstallDir", Sz(row.installDir));
        for (const char* word : {"starttype2", "starttype1"}) {
            RunModeWithOneErrorBox(word, row.message);
            ExpectStartType(HKEY_CLASSES_ROOT, 1, Command());
        }
    }
    RunMode("starttype0");  // taking the verb away needs no folder
    ExpectStartType(HKEY_CLASSES_ROOT, 0, Command());
}

// Same fixture, run under emulated NT 4.0, as its name says.
class StartTypeOnNt4 : public StartTypeOnWin98 {};

// A user of Windows NT 4.0 whom the administrator did not give the shell keys: whatever the word, the
// keys that could not be written or deleted are named, and the rest is done.
TEST_F(StartTypeOnNt4, KeysThatCannotBeChangedAreNamed) {
    // The expected message names each denied key on its own line: both shell keys, or only
    // Drive\shell.
    const std::string both = "メニューの起動方法を変更できませんでした。\n変更できなかったキー：\n"
                             "HKEY_CLASSES_ROOT\\Directory\\shell\nHKEY_CLASSES_ROOT\\Drive\\shell";
    const std::string drive = "メニューの起動方法を変更できませんでした。\n変更できなかったキー：\n"
                              "HKEY_CLASSES_ROOT\\Drive\\shell";
    const struct {
        const char* word;
        bool directoryDenied;
        const std::string& text;
        int directoryType;  // what the folders have afterwards; the drives keep type 2
    } rows[] = {{"starttype0", true, both, 2},
                {"starttype1", true, both, 2},
                {"starttype2", true, both, 2},
                {"starttype0", false, drive, 0},
                {"starttype1", false, drive, 1}};
    for (const auto& row : rows) {
        SCOPED_TRACE(std::string(row.word) + (row.directoryDenied ? " without both keys" : " without Drive\\shell"));
        // Each row starts with the type 2 registration on both shell keys.
        SetStartType(context, kStartTypeVerbDefault);  // what the install left
        {
            // Both CDeniedKey objects are destroyed at the end of the block, before the keys are
            // read.
            std::unique_ptr<CDeniedKey> directory;
            if (row.directoryDenied) directory = std::make_unique<CDeniedKey>(HKEY_CLASSES_ROOT, "Directory\\shell");
            CDeniedKey drives(HKEY_CLASSES_ROOT, "Drive\\shell");
            RunModeWithOneErrorBox(row.word, row.text);
        }
        // A denied Directory\shell keeps type 2; otherwise it gets the row's type, while
        // Drive\shell is always denied and keeps type 2.
        ExpectShellStartType(HKEY_CLASSES_ROOT, "Directory\\shell", row.directoryType, Command());
        ExpectShellStartType(HKEY_CLASSES_ROOT, "Drive\\shell", 2, Command());
    }
}

TEST(StartTypeOnWin2k, RegistersForTheCurrentUserOnly) {
    const char kUserClasses[] = "Software\\Classes";
    HKEY userClasses;
    // Opens or creates the user's Software\Classes with full access; it is closed at the end of
    // the test.
    ASSERT_EQ(ERROR_SUCCESS, RegCreateKeyExA(HKEY_CURRENT_USER, kUserClasses, 0, nullptr, 0, KEY_ALL_ACCESS, nullptr,
                                             &userClasses, nullptr));
    DeleteTree(userClasses, "CLSID");
    DeleteTree(userClasses, "Directory");
    DeleteTree(userClasses, "Drive");
    // The machine classes are cleaned too, so that the later check can show that they stayed
    // untouched.
    CleanClasses(HKEY_CLASSES_ROOT);
    // The entry is written under HKEY_CURRENT_USER, where the kind 3 context looks for InstallDir.
    StoreValue(HKEY_CURRENT_USER, kEntry, "InstallDir", Sz(PackageDir()));

    RunMode("starttype2");
    {
        CInstallContext context;  // reads the user's own entry
        RegisterExtension(context);
    }
    // Windows 2000 shows the user's classes through HKEY_CLASSES_ROOT; Wine does not merge them, so the
    // user's own keys are read directly.
    std::string command = "\"" + PackageDir() + "\\CVNMain.exe\" %L";
    EXPECT_EQ(Sz("Corvane"), ReadValue(userClasses, "Directory\\shell", nullptr));
    EXPECT_EQ(Sz("Corvane(&A)"), ReadValue(userClasses, "Drive\\shell\\Corvane", nullptr));
    EXPECT_EQ(Sz(command), ReadValue(userClasses, "Drive\\shell\\Corvane\\command", nullptr));
    EXPECT_EQ(Sz("CVNList Shell Extension"), ReadValue(userClasses, kClsidKey, nullptr))
        << "a new CLSID key of the user";
    EXPECT_EQ(Sz(PackageDir() + "\\CVNList.dll"), ReadValue(userClasses, kServerKey, nullptr));
    EXPECT_EQ(Sz("{5B1C7A40-3E2D-4F61-8A9B-2C4D6E8F0A13}"),
              ReadValue(userClasses, "lnkfile\\shellex\\ContextMenuHandlers\\CVNListMenu", nullptr));
    ExpectStartType(HKEY_CLASSES_ROOT, 0, command);  // the machine's classes, seen by other users: untouched
    EXPECT_FALSE(KeyExists(HKEY_CLASSES_ROOT, kClsidKey));

    RunMode("starttype0");
    // Start type 0 removes the default value and the Drive verb from the user's own keys.
    EXPECT_EQ(Missing(), ReadValue(userClasses, "Directory\\shell", nullptr));
    EXPECT_FALSE(KeyExists(userClasses, "Drive\\shell\\Corvane"));
    // The user's keys are deleted by hand, because the fixture cleanup covers only
    // HKEY_CLASSES_ROOT.
    DeleteTree(userClasses, "CLSID");
    DeleteTree(userClasses, "Directory");
    DeleteTree(userClasses, "Drive");
    for (const char* key : kHandlerKeys) DeleteTree(userClasses, key);
    RegCloseKey(userClasses);
    DeleteTree(HKEY_CURRENT_USER, kEntry);
}

// Without allow, a key passes only if it exists and may be written. With allow, a missing
// ContextMenuHandlers key passes when its shellex key, or failing that its class key, exists and
// may be written. A missing class and a denied key both fail.
TEST(ProbeKey, AnswersWhetherTheKeyMayBeWritten) {
    const char kBase[] = "Software\\Velden\\ProbeTest";
    DeleteTree(HKEY_CURRENT_USER, kBase);
    StoreValue(HKEY_CURRENT_USER, "Software\\Velden\\ProbeTest\\present\\shellex\\ContextMenuHandlers", "x", Dword(1));
    StoreValue(HKEY_CURRENT_USER, "Software\\Velden\\ProbeTest\\shellexonly\\shellex", "x", Dword(1));
    StoreValue(HKEY_CURRENT_USER, "Software\\Velden\\ProbeTest\\classonly", "x", Dword(1));
    CDeniedKey denied(HKEY_CURRENT_USER, "Software\\Velden\\ProbeTest\\denied");
    const struct {
        const char* path;
        bool allow;
        bool expected;
    } rows[] = {
        {"present\\shellex\\ContextMenuHandlers", false, true},
        {"missing\\shell", false, false},
        {"shellexonly\\shellex\\ContextMenuHandlers", false, false},
        {"shellexonly\\shellex\\ContextMenuHandlers", true, true},  // its shellex key may be written
        {"classonly\\shellex\\ContextMenuHandlers", true, true},    // failing that, its class key
        {"missing\\shellex\\ContextMenuHandlers", true, false},
        {"classonly\\shellex\\contextmenuhandlers", true, true},  // the ending compares without case
        {"denied", true, false},
    };
    for (const auto& row : rows) {
        std::string path = std::string(kBase) + "\\" + row.path;
        SCOPED_TRACE(path + (row.allow ? " (handlers may be missing)" : ""));
        EXPECT_EQ(row.expected, ProbeKey(HKEY_CURRENT_USER, path.c_str(), row.allow));
    }
}

TEST(MayChangeStartTypeOnNt4, NeedsBothShellKeysWritable) {
    // CleanClasses leaves both shell keys in place, so both are writable until Drive\shell alone
    // is denied.
    CleanClasses(HKEY_CLASSES_ROOT);
    CInstallContext context;
    EXPECT_TRUE(MayChangeStartType(context));
    CDeniedKey denied(HKEY_CLASSES_ROOT, "Drive\\shell");
    EXPECT_FALSE(MayChangeStartType(context));
}

TEST(MayChangeStartTypeOnWin98, IsAlwaysTrue) {
    // Even with Drive\shell denied, the answer under Windows 98 stays true.
    CDeniedKey denied(HKEY_CLASSES_ROOT, "Drive\\shell");
    CInstallContext context;
    EXPECT_TRUE(MayChangeStartType(context));
}

}  // namespace
