// The shortcut page: the three shortcuts made again, their questions, and missing folders.
#include "SettingsFixture.h"

#include <shlobj.h>

#include "common/Handles.h"
#include "settings/PageTable.h"
#include "support/BoxResponder.h"
#include "support/Dialogs.h"
#include "support/Process.h"
#include "support/TempDir.h"

namespace {

// Control IDs of the shortcut page's three buttons and two notes.
enum { kMyDocuments = 1150, kDriveList = 1151, kDesktopNote = 1152, kTray = 1153, kTrayNote = 1154 };
// The uninstall entry whose InstallDir tells the page where the programs are.
const char kEntry[] = "SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\Corvane";

// The path the shell names for a folder's item list; for My Documents Wine ends it with a backslash.
std::string ItemListPath(int folder) {
    LPITEMIDLIST items = nullptr;
    char path[MAX_PATH] = "";
    // If the location cannot be had, the path stays empty.
    if (SUCCEEDED(SHGetSpecialFolderLocation(nullptr, folder, &items)) && items != nullptr) {
        SHGetPathFromIDListA(items, path);
        CoTaskMemFree(items);
    }
    return path;
}

std::string FolderPath(int folder) {
    char path[MAX_PATH] = "";
    SHGetSpecialFolderPathA(nullptr, path, folder, FALSE);
    return path;
}

struct Link {
    std::string target, arguments, workingDir;
    // Compares all three fields, so EXPECT_EQ can compare whole shortcuts.
    bool operator==(const Link& o) const {
        return target == o.target && arguments == o.arguments && workingDir == o.workingDir;
    }
};
// Lets gtest print a failing Link, with each field passed through Utf8.
void PrintTo(const Link& link, std::ostream* os) {
    *os << "{" << Utf8(link.target) << " | " << Utf8(link.arguments) << " | " << Utf8(link.workingDir) << "}";
}

Link ReadLink(const std::string& path) {
    Link link;
    CComPtr<IShellLinkA> shell;
    // Any step that fails returns the fields read so far, empty from here.
    if (FAILED(CoCreateInstance(CLSID_ShellLink, nullptr, CLSCTX_INPROC_SERVER, IID_IShellLinkA, shell.Out())))
        return link;
    CComPtr<IPersistFile> file;
    if (FAILED(shell->QueryInterface(IID_IPersistFile, file.Out()))) return link;
    WCHAR wide[MAX_PATH];
    MultiByteToWideChar(CP_ACP, 0, path.c_str(), -1, wide, MAX_PATH);
    if (FAILED(file->Load(wide, STGM_READ))) return link;
    char text[MAX_PATH] = "";
    // SLGP_RAWPATH returns the stored target without expanding environment strings.
    shell->GetPath(text, MAX_PATH, nullptr, SLGP_RAWPATH);
    link.target = text;
    // The buffer is cleared between calls, so a getter that writes nothing yields an empty field,
    // not the previous text.
    text[0] = '\0';
    shell->GetArguments(text, MAX_PATH);
    link.arguments = text;
    text[0] = '\0';
    shell->GetWorkingDirectory(text, MAX_PATH);
    link.workingDir = text;
    return link;
}

// A folder of the shell taken away for one test and put back afterwards.
class CMovedAway {
public:
    explicit CMovedAway(const std::string& path) : m_path(path), m_moved(path + ".away") {
        // Renames the folder to path + ".away"; m_ok records success so only a folder that moved
        // is moved back.
        m_ok = MoveFileA(m_path.c_str(), m_moved.c_str()) != 0;
    }
    ~CMovedAway() {
        if (m_ok) MoveFileA(m_moved.c_str(), m_path.c_str());
    }
    bool Moved() const { return m_ok; }

private:
    std::string m_path, m_moved;
    bool m_ok = false;
};

class ShortcutPageOnWin98 : public SettingsFixture {
protected:
    void SetUp() override {
        SettingsFixture::SetUp();
        // InstallDir points at the package directory, where the links' targets must be.
        StoreValue(HKEY_LOCAL_MACHINE, kEntry, "InstallDir", Sz(PackageDir()));
        // Links are deleted first so each test starts without any of the three.
        DeleteLinks();
    }
    void TearDown() override {
        DeleteLinks();
        SettingsFixture::TearDown();
        // The uninstall entry is removed only after the base teardown has dropped the window.
        DeleteTree(HKEY_LOCAL_MACHINE, kEntry);
    }
    void DeleteLinks() {
        for (const std::string& link : {myDocumentsLink, driveListLink, trayLink}) DeleteFileA(link.c_str());
    }
    HWND Page() const { return PageWindow(kTabShortcut); }
    void Press(int button, std::initializer_list<ExpectedBox> boxes = {}) {
        // The responder expects the given boxes in order, none by default, while the click is
        // handled.
        CBoxResponder responder(boxes);
        Click(Page(), button);
    }
    static ExpectedBox ReplaceQuestion(const std::string& link, int press) {
        // A yes/no question whose answer is the given button.
        return {link + " を置き換えますか", "Corvane", MB_YESNO | MB_ICONQUESTION, press};
    }
    static ExpectedBox Error(const std::string& text) { return {text, "CVNSetup.exe", MB_OK | MB_ICONHAND, IDOK}; }
    std::string Program(const char* name) const { return PackageDir() + "\\" + name; }

    // Computed when the fixture is built; trayLink lies in the startup folder, the others on the
    // desktop.
    const std::string desktop = FolderPath(CSIDL_DESKTOP);
    const std::string myDocumentsLink = desktop + "\\My Documents.lnk";
    const std::string driveListLink = desktop + "\\Drive List.lnk";
    const std::string trayLink = FolderPath(CSIDL_STARTUP) + "\\CVNTray.lnk";
};

TEST_F(ShortcutPageOnWin98, EachButtonMakesItsShortcut) {
    Open();
    Press(kMyDocuments);
    Press(kDriveList);
    Press(kTray);
    EXPECT_EQ((Link{Program("CVNMain.exe"), ItemListPath(CSIDL_PERSONAL), PackageDir()}), ReadLink(myDocumentsLink));
    EXPECT_EQ((Link{Program("CVNMain.exe"), "", PackageDir()}), ReadLink(driveListLink));
    EXPECT_EQ((Link{Program("CVNTray.exe"), "", PackageDir()}), ReadLink(trayLink));
}

TEST_F(ShortcutPageOnWin98, DesktopShortcutsAreReplacedOnlyWhenTheUserAgrees) {
    for (const std::string& link : {myDocumentsLink, driveListLink}) {
        SCOPED_TRACE(Utf8(link));
        int button = link == myDocumentsLink ? kMyDocuments : kDriveList;
        // A file of plain bytes stands for an existing shortcut.
        WriteFileBytes(link, "old");
        Open();
        // Answering no keeps the old bytes; answering yes replaces them with a real shortcut.
        Press(button, {ReplaceQuestion(link, IDNO)});
        EXPECT_EQ("old", ReadFileBytes(link));
        Press(button, {ReplaceQuestion(link, IDYES)});
        EXPECT_EQ(Program("CVNMain.exe"), ReadLink(link).target);
        // The window is dropped so the next round opens afresh.
        window.reset();
    }
}

TEST_F(ShortcutPageOnWin98, StartupShortcutIsReplacedWithoutAsking) {
    // An existing startup shortcut is replaced without any question box.
    WriteFileBytes(trayLink, "old");
    Open();
    Press(kTray);
    EXPECT_EQ(Program("CVNTray.exe"), ReadLink(trayLink).target);
}

TEST_F(ShortcutPageOnWin98, MissingStartupFolderIsNamedAndNothingIsMade) {
    // Without its folder the shortcut would land in the root of the current drive. (A missing My
    // Documents cannot be staged: Wine still names a path for it.)
    Open();
    {
        // Moved only after Open, and restored when the block ends even if the assertion fails.
        CMovedAway gone(FolderPath(CSIDL_STARTUP));
        ASSERT_TRUE(gone.Moved());
        Press(kTray, {Error("スタートアップ がありません")});
    }
    EXPECT_FALSE(FileExists(trayLink));
    // A rooted path without a drive, so it names the root of the current drive.
    EXPECT_FALSE(FileExists("\\CVNTray.lnk")) << "nor in the root of the current drive";
}

TEST_F(ShortcutPageOnWin98, TargetThatWouldNotFitItsPathIsRefusedByName) {
    // 3 + 250 + "\CVNMain.exe" (12) = 265 characters, beyond MAX_PATH's 260, so the target cannot
    // be stored.
    StoreValue(HKEY_LOCAL_MACHINE, kEntry, "InstallDir", Sz("C:\\" + std::string(250, 'x')));
    Open();
    Press(kDriveList, {Error("Drive List.lnk を作成できませんでした")});
    EXPECT_FALSE(FileExists(driveListLink));
}

TEST_F(ShortcutPageOnWin98, OnlyClicksMakeShortcutsAndTheNotesAreBlue) {
    Open();
    for (int button : {kMyDocuments, kDriveList, kTray})
        SendMessageA(Page(), WM_COMMAND, MAKEWPARAM(button, BN_SETFOCUS),
                     reinterpret_cast<LPARAM>(GetDlgItem(Page(), button)));
    Pump();
    for (const std::string& link : {myDocumentsLink, driveListLink, trayLink}) EXPECT_FALSE(FileExists(link));
    // RGB(0, 0, 255) is blue, used for both notes.
    EXPECT_EQ(RGB(0, 0, 255), LabelTextColor(Page(), kDesktopNote));
    EXPECT_EQ(RGB(0, 0, 255), LabelTextColor(Page(), kTrayNote));
}

}  // namespace
