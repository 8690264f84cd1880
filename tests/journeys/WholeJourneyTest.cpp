// A user's whole life with Corvane on one Windows kind, every step a process started as the user starts
// it and every box answered by its exact text: the install from a copy of the package, settings changed
// on several pages, a favourite added, the history cleaned, the start type switched by word and on its
// page, the support report, the uninstall and the restart; then the machine is compared with what it
// was before the install. Each suite has a Wine prefix of its own.
//
// A second user cannot be had under Wine: every process of a prefix runs with the one user SID
// (S-1-5-21-0-0-0-1000), so HKEY_CURRENT_USER is always the prefix's one hive (user.reg), and no token
// or logon call gives a process another. Another USER name only gives a second profile folder
// (C:\users\<name>, through %USERPROFILE%) that shares that hive, and with it the settings key by which
// the program tells whether the product is installed for the user. So the journeys have one user, who
// answers that no other user has the product.
#include <gtest/gtest.h>

#include <windows.h>
#include <commctrl.h>

#include <cctype>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "support/InstallJourney.h"
#include "support/MachineSnapshot.h"
#include "support/Process.h"
#include "support/Registry.h"
#include "support/TempDir.h"

namespace {

enum Kind { kWin95, kWin98, kWinMe, kNt4, kWin2k };

// What GetVersionExA gives on each kind, as the support report's first lines show it.
const char* const kReportHead[] = {
    "OS=Windows 95\r\nMajorVersion=4\r\nMinorVersion=0\r\nBuildNumber=040003B6\r\nDescription=\"\"\r\n",
    "OS=Windows 98\r\nMajorVersion=4\r\nMinorVersion=10\r\nBuildNumber=040A08AE\r\nDescription=\" A \"\r\n",
    "OS=Windows Me\r\nMajorVersion=4\r\nMinorVersion=90\r\nBuildNumber=045A0BB8\r\nDescription=\" \"\r\n",
    "OS=Windows NT4.0\r\nMajorVersion=4\r\nMinorVersion=0\r\nBuildNumber=00000565\r\nDescription=\"Service Pack "
    "6a\"\r\n",
    "OS=Windows 2000\r\nMajorVersion=5\r\nMinorVersion=0\r\nBuildNumber=00000893\r\nDescription=\"Service Pack 4\"\r\n",
};

const char kSettingsTitle[] = "Corvane の設定";
const char kEditorTitle[] = "最近開いたフォルダとお気に入りフォルダの編集";
const char kSaved[] = "設定の書き込みが終了しました";

// Tabs of the settings window and the controls the journeys use.
enum Tab { kStartTypeTab = 0, kFileDisplayTab = 3, kPreviewTab = 9, kOtherTab = 12, kSpecialTab = 13 };

class CWholeJourney : public CInstallJourney {
protected:
    explicit CWholeJourney(Kind kind) : kind(kind) {}

    // The setup program of the installation, started there with a word, as the product's shortcuts and
    // the menu program start it.
    std::unique_ptr<CProcess> StartInstalled(const char* word) const {
        return std::make_unique<CProcess>(target + "\\CVNSetup.exe", word, target);
    }
    static HWND ShowPage(HWND settings, int index) { return ShowTab(settings, 1003, index); }
    static void Click(HWND page, int id) { SendMessageA(GetDlgItem(page, id), BM_CLICK, 0, 0); }
    static void Type(HWND page, int id, const char* text) {
        SendMessageA(GetDlgItem(page, id), WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text));
    }
    static void Choose(HWND page, int id, int index) {
        HWND combo = GetDlgItem(page, id);
        SendMessageA(combo, CB_SETCURSEL, index, 0);
        SendMessageA(page, WM_COMMAND, MAKEWPARAM(id, CBN_SELCHANGE), reinterpret_cast<LPARAM>(combo));
    }
    static void Press(HWND window, int id) {
        PostMessageA(window, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), reinterpret_cast<LPARAM>(GetDlgItem(window, id)));
    }
    void PressOkOfSettings(CProcess& set, HWND settings) {
        Press(settings, 1000);
        ExpectBox(set, kSaved, "Corvane", "OK", IDOK);
        ExpectExit(set);
    }
    HKEY EntryRoot() const { return kind == kWin2k ? HKEY_CURRENT_USER : HKEY_LOCAL_MACHINE; }
    std::string FolderOpenedByTheShell(const char* verb, const std::string& folder) const {
        return ShellOpens("Directory", verb, folder);
    }

    // The steps in a user's order; a step that cannot go on leaves the rest to run on what is there.
    void Journey() {
        if (kind == kNt4) {
            // The classes every Windows NT 4.0 has and Wine's registry lacks; the install checks that it
            // may write them.
            for (const char* cls : {"*", "lnkfile", "InternetShortcut", "piffile"}) {
                HKEY key = nullptr;
                RegCreateKeyExA(HKEY_CLASSES_ROOT, cls, 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &key, nullptr);
                RegCloseKey(key);
            }
        }
        const std::set<std::string> before = Snapshot();
        Install();
        ChangeSettings();
        AddFavourite();
        RemoveMissingFolders();
        SwitchStartType();
        WriteSupportReport();
        Uninstall();
        ExpectOnlyWhatIsMeantToStay(before);
    }
    void Install();
    void ChangeSettings();
    void AddFavourite();
    void RemoveMissingFolders();
    void SwitchStartType();
    void WriteSupportReport();
    void Uninstall();
    void ExpectOnlyWhatIsMeantToStay(const std::set<std::string>& before);
    void ExpectStartType(int type);

    const Kind kind;
    const std::string history = recordDir + "\\CVNRecent.lst";
    const std::string favourites = recordDir + "\\CVNFavorites.lst";
    const std::string missing = WindowsDir().substr(0, 3) + "消えたフォルダ";
    const std::string report = desktop + "\\CVNEnv.txt";
};

// 1. From a copy of the package, through the install window.
void CWholeJourney::Install() {
    InstallThroughTheWindow("新規インストール");
    ExpectFilesInstalled();
    ExpectUninstallEntry(EntryRoot());
    if (kind == kWin2k) {
        HKEY classes = nullptr;
        RegOpenKeyExA(HKEY_CURRENT_USER, "Software\\Classes", 0, KEY_READ, &classes);
        ExpectShellRegistration(classes);
        RegCloseKey(classes);
    } else {
        ExpectShellRegistration(HKEY_CLASSES_ROOT);
    }
    ExpectFirstInstallationForTheUser();
}

// 2. "set": one value on each of several pages, then OK; each value is written with its type.
void CWholeJourney::ChangeSettings() {
    auto set = StartInstalled("set");
    HWND settings = set->WaitForWindow(kSettingsTitle);
    ASSERT_NE(nullptr, settings);
    Click(ShowPage(settings, kStartTypeTab), 1012);  // lowest-level folders open as Windows does
    HWND fileDisplay = ShowPage(settings, kFileDisplayTab);
    Type(fileDisplay, 1050, "150");
    HWND preview = ShowPage(settings, kPreviewTab);
    Type(preview, 1124, "LOG");
    Click(preview, 1125);
    Click(ShowPage(settings, kOtherTab), 1161);    // no tooltips
    Click(ShowPage(settings, kSpecialTab), 1172);  // the menu ends when Windows shuts down
    PressOkOfSettings(*set, settings);
    const struct {
        const char* name;
        RegValue value;
    } rows[] = {{"OpenBottom", Dword(1)},          {"FileNum", Dword(150)},
                {"AsTextExtList", Sz("log;txt;")},  // the list sorts its extensions
                {"ToolTipOn", Dword(0)},           {"QES", Dword(1)},
                {"CurPage", Dword(kSpecialTab)}};
    for (const auto& row : rows) EXPECT_EQ(row.value, ReadValue(HKEY_CURRENT_USER, kSettings, row.name)) << row.name;
}

// 3. "edit": the menu program has recorded two folders; the first becomes a favourite.
void CWholeJourney::AddFavourite() {
    const std::string recorded = WindowsDir() + "\r\n" + missing + "\r\n";
    WriteFileBytes(history, recorded);
    auto edit = StartInstalled("edit");
    HWND editor = edit->WaitForWindow(kEditorTitle);
    ASSERT_NE(nullptr, editor);
    HWND recent = GetDlgItem(editor, 1231);
    ASSERT_EQ(2, SendMessageA(recent, LB_GETCOUNT, 0, 0));
    // The most recent folder comes up selected; the user picks the first by name instead.
    EXPECT_EQ(1, SendMessageA(recent, LB_GETSELCOUNT, 0, 0));
    SendMessageA(recent, LB_SETSEL, FALSE, -1);
    SendMessageA(recent, LB_SETSEL, TRUE, 0);
    SendMessageA(editor, WM_COMMAND, MAKEWPARAM(1231, LBN_SELCHANGE), reinterpret_cast<LPARAM>(recent));
    Press(editor, 1234);  // the hand: into the favourites
    EXPECT_TRUE(WaitUntil([&] { return SendDlgItemMessageA(editor, 1236, LB_GETCOUNT, 0, 0) == 1; }, 5000));
    Press(editor, 1244);
    ExpectExit(*edit);
    std::string shown = WindowsDir();  // shown with the drive letter in lower case, and so copied
    shown[0] = static_cast<char>(std::tolower(static_cast<unsigned char>(shown[0])));
    EXPECT_EQ(shown + "\r\n", ReadFileBytes(favourites));
    EXPECT_EQ(recorded, ReadFileBytes(history)) << "nothing deleted from the history";
}

// 4. "notexist": the folder that is gone leaves the history.
void CWholeJourney::RemoveMissingFolders() {
    auto clean = StartInstalled("notexist");
    ExpectBox(*clean, "本当に削除していいですか", "存在しないフォルダの履歴からの削除", "Yes No", IDYES);
    ExpectExit(*clean);
    EXPECT_EQ(WindowsDir() + "\r\n", ReadFileBytes(history));
}

// What the shell starts for a folder, per start type. Windows 2000 registers the verbs among the user's
// own classes, which Wine's shell never looks at (its HKEY_CLASSES_ROOT is the machine's classes only),
// so there the keys themselves are checked.
void CWholeJourney::ExpectStartType(int type) {
    SCOPED_TRACE("start type " + std::to_string(type));
    const std::string folder = WindowsDir();
    if (kind == kWin2k) {
        for (const char* shell : {"Software\\Classes\\Directory\\shell", "Software\\Classes\\Drive\\shell"}) {
            const std::string command = std::string(shell) + "\\Corvane\\command";
            EXPECT_EQ(type != 0, KeyExists(HKEY_CURRENT_USER, command.c_str())) << shell;
            EXPECT_EQ(type == 2, Sz("Corvane") == ReadValue(HKEY_CURRENT_USER, shell, nullptr)) << shell;
        }
        return;
    }
    EXPECT_EQ(type == 0 ? "" : folder, FolderOpenedByTheShell("Corvane", folder)) << "the right-click verb";
    if (type != 1) {
        EXPECT_EQ(type == 2 ? folder : "", FolderOpenedByTheShell(nullptr, folder)) << "a (double-)click";
    }
}

// 5. The start type by word, and on its page.
void CWholeJourney::SwitchStartType() {
    for (const char* word : {"starttype0", "starttype1"}) {
        auto mode = StartInstalled(word);
        ExpectExit(*mode);
        ExpectStartType(word[9] - '0');
    }
    auto set = StartInstalled("set");
    HWND settings = set->WaitForWindow(kSettingsTitle);
    ASSERT_NE(nullptr, settings);
    Choose(ShowPage(settings, kStartTypeTab), 1010, 2);
    PressOkOfSettings(*set, settings);
    EXPECT_EQ(Dword(2), ReadValue(HKEY_CURRENT_USER, kSettings, "StartType"));
    ExpectStartType(2);
}

// 6. The support report on the desktop, from the Other page; the window is then cancelled.
void CWholeJourney::WriteSupportReport() {
    auto set = StartInstalled("set");
    HWND settings = set->WaitForWindow(kSettingsTitle);
    ASSERT_NE(nullptr, settings);
    Press(ShowPage(settings, kOtherTab), 1167);
    ExpectBox(*set, report + " を作成しました", "Corvane", "OK", IDOK);
    Press(settings, 1001);
    ExpectExit(*set);
    const std::string text = ReadFileBytes(report);
    EXPECT_EQ(0u, text.find(kReportHead[kind])) << text;
    char user[300] = "";
    DWORD size = sizeof user;
    GetUserNameA(user, &size);
    for (const std::string& line : {"UserName=\"" + std::string(user) + "\"\r\n", std::string("SM_CXSCREEN=1024\r\n"),
                                    std::string("OpenBottom=1\r\n"), std::string("AsTextExtList=\"log;txt;\"\r\n"),
                                    "InstallDir=\"" + target + "\"\r\n"})
        EXPECT_NE(std::string::npos, text.find(line)) << Utf8(line) << " in\n" << Utf8(text);
    EXPECT_EQ(std::string::npos, text.find("CVNTrayHandle")) << "the tray's window is no setting";
}

// 7. The uninstall as the system's entry starts it, answered as the only user of the product: everything
// goes, the running setup program at the restart, which is declined here and made afterwards.
void CWholeJourney::Uninstall() {
    auto uninstall = StartFromEntry(EntryRoot());
    ASSERT_NE(nullptr, uninstall);
    ExpectBox(*uninstall, "他のユーザでまだインストールしていますか", "Corvane", "Yes No Cancel", IDNO);
    ExpectBox(*uninstall, "履歴、お気に入りファイルを削除していいですか", "Corvane", "Yes No", IDYES);
    for (const char* link : {"\\My Documents.lnk", "\\Drive List.lnk"})
        ExpectBox(*uninstall, desktop + link + " を削除していいですか", "Corvane", "Yes No", IDYES);
    ExpectBox(*uninstall, "アンインストール完了のためには再起動が必要です。\n\n今すぐ再起動しますか", "Corvane",
              "Yes No", IDNO);
    ExpectExit(*uninstall);
    EXPECT_TRUE(WaitUntil([] { return FindWindowA("CVNTrayWindow", nullptr) == nullptr; })) << "the tray ended";
    RestartWindows();
    EXPECT_FALSE(FileExists(target + "\\CVNSetup.exe")) << "gone at the restart";
}

// 8. The machine as before the install, but for what is left on purpose: the installation folder with the
// plug-in folder and the read-me the Susie page leaves there for the user's plug-ins, the record folder
// (the user's, perhaps shared with the maker's other products), the maker's key that its three products
// share, the support report the user wrote, and the empty handler lists the registration had to create
// (a fresh Wine machine has none; Windows has them). Windows 95, 98 and Me keep their copy of the
// restart's work (wininit.bak). The shell keys' empty default verbs go, which the shell reads alike; Wine
// keeps its own bookkeeping under its key, and the test its scratch folder.
void CWholeJourney::ExpectOnlyWhatIsMeantToStay(const std::set<std::string>& before) {
    const std::string classes = kind == kWin2k ? "HKCU\\Software\\Classes\\" : "HKLM\\Software\\Classes\\";
    std::vector<std::string> meantToStay = {
        target, target + "\\for Susie Plugin", target + "\\for Susie Plugin\\Readme.txt", recordDir,
        report, "HKCU\\Software\\Velden",
    };
    for (const char* cls : {"Directory", "*", "lnkfile", "InternetShortcut", "piffile"}) {
        meantToStay.push_back(classes + cls);
        meantToStay.push_back(classes + cls + "\\shellex");
        meantToStay.push_back(classes + cls + "\\shellex\\ContextMenuHandlers");
    }
    if (kind <= kWinMe) meantToStay.push_back(WindowsDir() + "\\wininit.bak");
    if (kind == kWin2k) {
        // The keys the registration and the entry had to make among the user's own classes and programs.
        for (const char* key : {"CLSID", "Directory\\shell", "Drive", "Drive\\shell"})
            meantToStay.push_back(classes + key);
        meantToStay.push_back("HKCU\\Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall");
    }
    std::vector<std::string> emptyVerbs;
    for (const char* shell : {"Directory", "Drive"})
        emptyVerbs.push_back(classes + shell + "\\shell [] 1 " + std::string(1, '\0'));
    ExpectOnlyLeft(before, meantToStay, emptyVerbs, {"HKCU\\Software\\Wine\\", temp.Path()});
}

class WholeJourneyOnWin95 : public CWholeJourney {
protected:
    WholeJourneyOnWin95() : CWholeJourney(kWin95) {}
};
class WholeJourneyOnWin98 : public CWholeJourney {
protected:
    WholeJourneyOnWin98() : CWholeJourney(kWin98) {}
};
class WholeJourneyOnWinMe : public CWholeJourney {
protected:
    WholeJourneyOnWinMe() : CWholeJourney(kWinMe) {}
};
class WholeJourneyOnNt4 : public CWholeJourney {
protected:
    WholeJourneyOnNt4() : CWholeJourney(kNt4) {}  // the user is an administrator, as Wine's user is
};
class WholeJourneyOnWin2k : public CWholeJourney {
protected:
    WholeJourneyOnWin2k() : CWholeJourney(kWin2k) {}
};

TEST_F(WholeJourneyOnWin95, FromInstallToUninstall) { Journey(); }
TEST_F(WholeJourneyOnWin98, FromInstallToUninstall) { Journey(); }
TEST_F(WholeJourneyOnWinMe, FromInstallToUninstall) { Journey(); }
TEST_F(WholeJourneyOnNt4, FromInstallToUninstall) { Journey(); }
TEST_F(WholeJourneyOnWin2k, FromInstallToUninstall) { Journey(); }

}  // namespace
