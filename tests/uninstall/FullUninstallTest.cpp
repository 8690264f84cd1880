// The mode "alluninstall" as a user meets it: one question, one question per file that exists, the
// registry rows of the three products, the closing notice; on every Windows kind.
#include <gtest/gtest.h>

#include "support/BoxResponder.h"
#include "support/Registry.h"
#include "uninstall/InstalledProduct.h"

namespace {

const char kFirstQuestion[] = "Sorrel, Brindle, Corvane 全てをアンインストールします。よろしいですか？";
const char kClosingNotice[] = "処理は完了しました\nインストールディレクトリは手動で削除してください。";
const char kEntries[] = "SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\";

// The single opening question of the mode. With IDNO the run must end with no further box and no
// closing notice, as the declined test checks; with IDYES the file questions follow.
JourneyBox First(int press) { return {kFirstQuestion, "Corvane", "Yes No", press}; }
// Every accepted run ends with this notice. Journey then waits for the process to end and fails on
// any box shown after it, so the notice must be the last box of a journey.
JourneyBox Closing() { return {kClosingNotice, "Corvane", "OK", IDOK}; }
// The question names the full path, so each file has its own expected text. The AskFile boxes of a
// journey must come in exactly the order the program asks, because Journey matches boxes one by
// one.
JourneyBox AskFile(const std::string& path, int press) {
    return {path + " を削除します。よろしいですか？", "Corvane", "Yes No", press};
}
// Unlike the questions, the failure box is titled with the program file rather than the product.
// The argument is either a file path or a registry key written with its root name, as in the verb
// test on NT.
JourneyBox Failed(const std::string& what) { return {what + " の削除に失敗しました。", "CVNSetup.exe", "OK", IDOK}; }

// The sibling traces live in the prefix's Windows folder. A name such as "Inf\\BRS95.inf" yields a
// path in its Inf subfolder.
std::string WindowsFile(const char* name) {
    char dir[MAX_PATH] = "";
    GetWindowsDirectoryA(dir, sizeof dir);
    return std::string(dir) + "\\" + name;
}

// What the siblings Brindle and Sorrel leave: their programs and logs in the Windows folder, a startup
// shortcut, verbs on folders, settings and uninstall entries. Removed again at the end of the test.
class CSiblingTraces {
public:
    // Writes each file of Files() and stores, for both siblings, a command verb under the system
    // classes, a settings key and an uninstall entry. The destructor removes the same set again.
    CSiblingTraces() {
        for (const std::string& path : Files()) WriteFileBytes(path, "sibling");
        for (const char* verb :
             {"Folder\\shell\\Sorrel", "Folder\\shell\\Brindle", "Directory\\shell\\Brindle", "Drive\\shell\\Brindle"})
            StoreValue(HKEY_CLASSES_ROOT, (std::string(verb) + "\\command").c_str(), nullptr, Sz("BRS.exe %1"));
        // One sibling becomes the default verb of Folder\\shell. The declined run expects this
        // value to stay, and the full run on NT expects it to be gone.
        StoreValue(HKEY_CLASSES_ROOT, "Folder\\shell", nullptr, Sz("Sorrel"));
        for (const char* product : {"Sorrel", "Brindle"}) {
            StoreValue(HKEY_CURRENT_USER, (std::string("Software\\Velden\\") + product).c_str(), "Version", Sz("2.0"));
            StoreValue(HKEY_LOCAL_MACHINE, (kEntries + std::string(product)).c_str(), "DisplayName", Sz(product));
        }
    }
    // The read-only attribute is cleared first because one test marks a file read-only, and
    // DeleteFileA fails on such a file. A file the uninstall already deleted only makes
    // DeleteFileA fail, which is ignored.
    ~CSiblingTraces() {
        for (const std::string& path : Files()) {
            SetFileAttributesA(path.c_str(), FILE_ATTRIBUTE_NORMAL);
            DeleteFileA(path.c_str());
        }
        for (const char* key :
             {"Folder\\shell\\Sorrel", "Folder\\shell\\Brindle", "Directory\\shell\\Brindle", "Drive\\shell\\Brindle"})
            DeleteTree(HKEY_CLASSES_ROOT, key);
        // Only the default value stored by the constructor is removed; the Folder\\shell key
        // itself is left in place.
        HKEY folder;
        if (RegOpenKeyExA(HKEY_CLASSES_ROOT, "Folder\\shell", 0, KEY_SET_VALUE, &folder) == ERROR_SUCCESS) {
            RegDeleteValueA(folder, nullptr);
            RegCloseKey(folder);
        }
        // Each sibling's settings key and uninstall entry are deleted together with any subkeys.
        for (const char* product : {"Sorrel", "Brindle"}) {
            DeleteTree(HKEY_CURRENT_USER, (std::string("Software\\Velden\\") + product).c_str());
            DeleteTree(HKEY_LOCAL_MACHINE, (kEntries + std::string(product)).c_str());
        }
    }
    // The order of this list is the order in which the tests that answer sibling questions push
    // them into a journey, so it must match the order the program asks in. The first two names are
    // lists in the Windows folder, distinct from the product's own lists in its record folder.
    static std::vector<std::string> Files() {
        std::vector<std::string> files;
        for (const char* name : {"CVNFavorites.lst", "CVNRecent.lst", "BRS.exe", "BRS.log", "BRSFav.log",
                                 "BRSSetup.exe", "Inf\\BRS95.inf", "Inf\\BRSNT.inf"})
            files.push_back(WindowsFile(name));
        return files;
    }
};

// The questions for the files a Corvane installation leaves, in the order they come, all answered Yes.
std::vector<JourneyBox> CorvaneFileQuestions(const CInstalledProduct& product) {
    // The product's questions come as its two lists, then the startup shortcut, then the two
    // desktop shortcuts. In the NT tests the sibling files are asked between the lists and the
    // shortcuts.
    return {AskFile(product.Record("CVNFavorites.lst"), IDYES), AskFile(product.Record("CVNRecent.lst"), IDYES),
            AskFile(product.Startup("CVNTray.lnk"), IDYES), AskFile(product.Desktop("My Documents.lnk"), IDYES),
            AskFile(product.Desktop("Drive List.lnk"), IDYES)};
}

// a is taken by value and extended, so nested calls can build First, the file questions and
// Closing in that order without touching their arguments.
std::vector<JourneyBox> Join(std::vector<JourneyBox> a, const std::vector<JourneyBox>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// A system with only Corvane: one question per file it left, then every registry trace is gone.
void ExpectOnlyCorvaneRemoved() {
    // No sibling traces exist in this test, so no sibling questions come between the product's
    // own.
    CInstalledProduct product;
    CSetupProcess setup("alluninstall");
    AnswerJourney(setup, Join(Join({First(IDYES)}, CorvaneFileQuestions(product)), {Closing()}));
    // Lists, settings and shortcuts are all expected gone, because every file question was
    // answered Yes.
    product.ExpectUserPart(false, false, false);
    product.ExpectUninstallEntry(false);
    product.ExpectProgramFiles(true);  // the installation folder is the user's to delete
    if (product.Context().windowsKind == kWindows2000) {
        // The user's own extension keys go; the verbs are reached through HKEY_CLASSES_ROOT, which on
        // Windows 2000 shows the user's classes and under Wine does not.
        EXPECT_FALSE(KeyExists(product.Classes(), kClsidKey));
        for (const char* cls : {"Directory", "*", "lnkfile", "InternetShortcut", "piffile"})
            EXPECT_FALSE(KeyExists(product.Classes(),
                                   (std::string(cls) + "\\shellex\\ContextMenuHandlers\\CVNListMenu").c_str()))
                << cls;
    } else {
        // On the other kinds the full shell check applies, including the Directory and Drive verbs
        // and their default values.
        product.ExpectShellRegistration(false);
    }
}

// Each suite runs the same body; the expectations differ only in the Windows 2000 branch, chosen
// from the context's windowsKind.
TEST(FullUninstallOnWin95, AsksOnceForEachFileCorvaneLeft) { ExpectOnlyCorvaneRemoved(); }
TEST(FullUninstallOnWin98, AsksOnceForEachFileCorvaneLeft) { ExpectOnlyCorvaneRemoved(); }
TEST(FullUninstallOnWinMe, AsksOnceForEachFileCorvaneLeft) { ExpectOnlyCorvaneRemoved(); }
TEST(FullUninstallOnNt4, AsksOnceForEachFileCorvaneLeft) { ExpectOnlyCorvaneRemoved(); }
TEST(FullUninstallOnWin2k, AsksOnceForEachFileCorvaneLeft) { ExpectOnlyCorvaneRemoved(); }

// A No must end the process with exit code 0 and with no other box, since Journey fails on any box
// beyond the list. The product, the sibling files and the sibling verb are then checked to be
// untouched.
TEST(FullUninstallOnWin98, DeclinedChangesNothingAndShowsNoClosingNotice) {
    CInstalledProduct product;
    CSiblingTraces siblings;
    CSetupProcess setup("alluninstall");
    AnswerJourney(setup, {First(IDNO)});
    product.ExpectEverythingInstalled();
    for (const std::string& path : CSiblingTraces::Files()) EXPECT_TRUE(FileExists(path)) << path;
    EXPECT_EQ(Sz("Sorrel"), ReadValue(HKEY_CLASSES_ROOT, "Folder\\shell", nullptr));
}

// No product is installed here, so no file questions come. The test only checks how the default
// values of the two shell keys are treated: a value naming another verb is removed, while an empty
// one is kept.
TEST(FullUninstallOnWin98, DefaultVerbOfAnotherProgramIsDeletedAndAnEmptyOneIsLeft) {
    StoreValue(HKEY_CLASSES_ROOT, "Directory\\shell", nullptr, Sz("OtherVerb"));
    StoreValue(HKEY_CLASSES_ROOT, "Drive\\shell", nullptr, Sz(""));
    CSetupProcess setup("alluninstall");
    AnswerJourney(setup, {First(IDYES), Closing()});
    EXPECT_EQ(Missing(), ReadValue(HKEY_CLASSES_ROOT, "Directory\\shell", nullptr));
    EXPECT_EQ(Sz(""), ReadValue(HKEY_CLASSES_ROOT, "Drive\\shell", nullptr));
    // The program leaves the empty default in place, so the test deletes it itself. The other
    // value needs no cleanup, because the run removed it.
    HKEY drive;
    ASSERT_EQ(ERROR_SUCCESS, RegOpenKeyExA(HKEY_CLASSES_ROOT, "Drive\\shell", 0, KEY_SET_VALUE, &drive));
    RegDeleteValueA(drive, nullptr);
    RegCloseKey(drive);
}

// A subkey the program does not expect keeps that verb key from going on NT, and the failure box
// names the key with its root. The box comes after all file questions and before the closing
// notice, so the registry work follows the files.
TEST(FullUninstallOnNt4, VerbKeyWithAnUnexpectedSubkeyIsNamedInItsFailure) {
    CInstalledProduct product;
    StoreValue(HKEY_CLASSES_ROOT, "Drive\\shell\\Corvane\\ddeexec", nullptr, Sz("[open]"));
    CSetupProcess setup("alluninstall");
    AnswerJourney(setup, Join(Join({First(IDYES)}, CorvaneFileQuestions(product)),
                              {Failed("HKEY_CLASSES_ROOT\\Drive\\shell\\Corvane"), Closing()}));
    // The remaining verb key is removed later by the product's destructor through DeleteTree.
    EXPECT_TRUE(KeyExists(HKEY_CLASSES_ROOT, "Drive\\shell\\Corvane\\ddeexec"));
    // The expected command subkey still goes, and the other verb and the settings key are removed
    // as usual.
    EXPECT_FALSE(KeyExists(HKEY_CLASSES_ROOT, "Drive\\shell\\Corvane\\command"));
    EXPECT_FALSE(KeyExists(HKEY_CLASSES_ROOT, "Directory\\shell\\Corvane"));
    EXPECT_FALSE(KeyExists(HKEY_CURRENT_USER, kSettingsKey));
}

// The settings keys and uninstall entries are the products' own: on Windows NT they go with whatever
// subkeys they have, without a failure box.
TEST(FullUninstallOnNt4, SettingsKeysAndEntriesGoWithTheirSubkeys) {
    CInstalledProduct product;
    CSiblingTraces siblings;
    const std::string entries = kEntries;
    // Each row names a key the program deletes and a subkey to put under it. The last row is an
    // uninstall entry under HKEY_CURRENT_USER, which the product's destructor also cleans up.
    const struct {
        HKEY root;
        std::string key;
        const char* subkey;
    } keys[] = {{HKEY_CURRENT_USER, kSettingsKey, "Plugins\\Last"},
                {HKEY_CURRENT_USER, "Software\\Velden\\Brindle", "Window"},
                {HKEY_LOCAL_MACHINE, entries + "Corvane", "Extra"},
                {HKEY_LOCAL_MACHINE, entries + "Sorrel", "Extra"},
                {HKEY_CURRENT_USER, entries + "Corvane", "Extra"}};
    // Storing a named value creates the whole subkey path, so each listed key now has a child.
    for (const auto& row : keys) StoreValue(row.root, (row.key + "\\" + row.subkey).c_str(), "x", Dword(1));
    std::vector<JourneyBox> boxes = {First(IDYES), AskFile(product.Record("CVNFavorites.lst"), IDYES),
                                     AskFile(product.Record("CVNRecent.lst"), IDYES)};
    // Every sibling file is answered No, so only the siblings' registry traces go; CSiblingTraces
    // deletes the files afterwards.
    for (const std::string& path : CSiblingTraces::Files()) boxes.push_back(AskFile(path, IDNO));
    boxes.insert(boxes.end(),
                 {AskFile(product.Startup("CVNTray.lnk"), IDYES), AskFile(product.Desktop("My Documents.lnk"), IDYES),
                  AskFile(product.Desktop("Drive List.lnk"), IDYES), Closing()});
    CSetupProcess setup("alluninstall");
    AnswerJourney(setup, boxes);
    for (const auto& row : keys) EXPECT_FALSE(KeyExists(row.root, row.key.c_str())) << row.key;
    // The parent of all the settings keys stays, even though each product key under it is gone.
    EXPECT_TRUE(KeyExists(HKEY_CURRENT_USER, "Software\\Velden")) << "the maker's key stays";
}

// All three products at once: each key goes before its parent, so even Windows NT deletes every one;
// a file the user keeps stays, and a file that cannot go is named.
TEST(FullUninstallOnNt4, RemovesTheTracesOfAllThreeProducts) {
    CInstalledProduct product;
    CSiblingTraces siblings;
    // kept is refused by the user, and locked is made read-only so that deleting it fails.
    const std::string kept = WindowsFile("BRS.log"), locked = WindowsFile("BRSSetup.exe");
    // ASSERT stops the test when the attribute cannot be set, because the expected failure box
    // would then never come.
    ASSERT_TRUE(SetFileAttributesA(locked.c_str(), FILE_ATTRIBUTE_READONLY));
    std::vector<JourneyBox> boxes = {First(IDYES), AskFile(product.Record("CVNFavorites.lst"), IDYES),
                                     AskFile(product.Record("CVNRecent.lst"), IDYES)};
    for (const std::string& path : CSiblingTraces::Files()) {
        // The failure box for the locked file comes right after its Yes, before the next file's
        // question.
        boxes.push_back(AskFile(path, path == kept ? IDNO : IDYES));
        if (path == locked) boxes.push_back(Failed(locked));
    }
    boxes.insert(boxes.end(),
                 {AskFile(product.Startup("CVNTray.lnk"), IDYES), AskFile(product.Desktop("My Documents.lnk"), IDYES),
                  AskFile(product.Desktop("Drive List.lnk"), IDYES), Closing()});
    CSetupProcess setup("alluninstall");
    AnswerJourney(setup, boxes);
    for (const std::string& path : CSiblingTraces::Files())
        EXPECT_EQ(path == kept || path == locked, FileExists(path)) << path;
    product.ExpectShellRegistration(false);
    product.ExpectUninstallEntry(false);
    for (const char* key :
         {"Folder\\shell\\Sorrel", "Folder\\shell\\Brindle", "Directory\\shell\\Brindle", "Drive\\shell\\Brindle"})
        EXPECT_FALSE(KeyExists(HKEY_CLASSES_ROOT, key)) << key;
    // The sibling's default verb on Folder\\shell is removed too.
    EXPECT_EQ(Missing(), ReadValue(HKEY_CLASSES_ROOT, "Folder\\shell", nullptr));
    for (const char* product : {"Sorrel", "Brindle", "Corvane"}) {
        EXPECT_FALSE(KeyExists(HKEY_CURRENT_USER, (std::string("Software\\Velden\\") + product).c_str())) << product;
        EXPECT_FALSE(KeyExists(HKEY_LOCAL_MACHINE, (kEntries + std::string(product)).c_str())) << product;
    }
}

// The first run removes the product's files and keys. A second run therefore finds nothing to ask
// about and shows only the first question and the closing notice.
TEST(FullUninstallOnWin98, SecondRunShowsOnlyTheQuestionAndTheClosingNotice) {
    CInstalledProduct product;
    {
        // The inner block destroys the first process object before the second one is made.
        CSetupProcess first("alluninstall");
        AnswerJourney(first, Join(Join({First(IDYES)}, CorvaneFileQuestions(product)), {Closing()}));
    }
    CSetupProcess second("alluninstall");
    AnswerJourney(second, {First(IDYES), Closing()});
}

}  // namespace
