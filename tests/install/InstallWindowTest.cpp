// The install window as the user sees it: texts, directory preset, options, browse, the directory check,
// cancel, and the pixels of the owner-drawn install button.
#include <gtest/gtest.h>

#include <windows.h>

#include <memory>
#include <string>

#include "InstallWindowIds.h"
#include "common/Text.h"
#include "install/InstallMode.h"
#include "install/InstallWindow.h"
#include "support/BoxResponder.h"
#include "support/Dialogs.h"
#include "support/TmpfsDrive.h"
#include "support/Process.h"
#include "support/TempDir.h"

namespace {

// A click without pumping afterwards, so that a posted quit message is still there to see.
void Press(HWND dialog, int id) { SendDlgItemMessageA(dialog, id, BM_CLICK, 0, 0); }

// Removes a queued WM_QUIT from this thread's queue and reports whether there was one, so a second
// call finds nothing unless another quit has been posted meanwhile.
bool QuitPosted() {
    MSG msg;
    return PeekMessageA(&msg, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE) != FALSE;
}

// Each test calls Open first; until then window is empty and dialog is null.
class InstallWindowOnWin98 : public testing::Test {
protected:
    // The window is built from mode, so the kind and the preset directory are written into mode
    // before the constructor runs. A failed ASSERT here ends only Open, not the calling test.
    void Open(int kind, const char* installDir, const char* kindText = "新規インストール") {
        mode.installKind = static_cast<InstallKind>(kind);
        ASSERT_TRUE(Copy(mode.installDir, installDir));
        window = std::make_unique<CInstallWindow>(GetModuleHandleA(nullptr), kindText, mode);
        ASSERT_TRUE(window->IsCreated());
        dialog = window->Window();
        // The window is shown and its queue pumped before any check, so the later IsWindowVisible
        // and GetFocus checks see a window that has handled its opening messages.
        ShowWindow(dialog, SW_SHOWNORMAL);
        Pump();
    }
    // The window is destroyed first and any quit is drained afterwards, including one posted
    // during destruction. Otherwise a quit left in the shared thread queue would make the next
    // test's QuitPosted check true.
    void TearDown() override {
        window.reset();
        QuitPosted();
    }
    // Tests write its fields before Open and read installDir afterwards; an empty installDir after
    // a refusal or a cancel shows that the window took nothing.
    CInstallMode mode{GetModuleHandleA(nullptr)};
    std::unique_ptr<CInstallWindow> window;
    HWND dialog = nullptr;
};

// The folder the browser opens on is the directory without its last component, and a root keeps
// its separator. A name with no drive gives "", and so does empty input. In the Shift-JIS row, the
// 0x5C inside the second character is not a split point, so the result is "D:\\" rather than a cut
// through that character.
TEST(InstallWindowRules, BrowserPreselectsTheParentFolder) {
    const struct {
        const char* directory;
        const char* preselected;
    } rows[] = {{"C:\\Program Files\\Corvane", "C:\\Program Files"},
                {"C:\\Corvane", "C:\\"},
                {"C:\\", "C:\\"},
                {"Corvane", ""},
                {"", ""},
                {"D:\\ソフト", "D:\\"},  // 0x83 0x5C: the trail byte is no separator
                {"D:\\表示\\Corvane", "D:\\表示"},
                {"\\\\server\\share\\Corvane", "\\\\server\\share"}};
    for (const auto& row : rows) {
        SCOPED_TRACE(Utf8(row.directory));
        // Prefilled with "junk" so that a row expecting "" proves the function writes the
        // terminator itself.
        char folder[260] = "junk";
        BrowsePreselection(row.directory, folder);
        EXPECT_EQ(Utf8(row.preselected), Utf8(folder));
    }
}

// "\\Corvane" is appended with a separator only when the chosen folder lacks one: "E:\\" gives
// "E:\\Corvane". "E:\\ソ" ends in a trail byte equal to 0x5C and still gets its own separator.
TEST(InstallWindowRules, ChosenFolderGetsTheProductFolder) {
    const struct {
        const char* chosen;
        const char* directory;
    } rows[] = {{"E:\\", "E:\\Corvane"}, {"E:\\Tools", "E:\\Tools\\Corvane"}, {"E:\\ソ", "E:\\ソ\\Corvane"}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.chosen);
        char directory[260] = "";
        EXPECT_TRUE(ProductFolderIn(row.chosen, directory));
        EXPECT_EQ(Utf8(row.directory), Utf8(directory));
    }
    char directory[260] = "junk";
    // "C:\\" plus 250 letters is 253 characters, and "\\Corvane" adds 8, making 261. A 260-byte
    // buffer holds at most 259 characters and its terminator, so the call fails and leaves the
    // buffer empty.
    EXPECT_FALSE(ProductFolderIn(("C:\\" + std::string(250, 'a')).c_str(), directory)) << "would not fit";
    EXPECT_STREQ("", directory);
}

// With no preset directory, the default takes the drive of windowsDir: "D:\\WINNT" gives
// "D:\\Program Files\\Corvane". The kind text passed to the window appears unchanged in the kind
// line.
TEST_F(InstallWindowOnWin98, ShowsVersionKindAndTheDefaultDirectoryOnTheWindowsDrive) {
    ASSERT_TRUE(Copy(mode.windowsDir, "D:\\WINNT"));
    Open(3, "", "Ver.1.90 の上書きインストール");
    char caption[100] = "";
    GetWindowTextA(dialog, caption, sizeof caption);
    EXPECT_EQ(Utf8("Corvane のインストール"), Utf8(caption));
    EXPECT_EQ(Utf8("Corvane Ver.1.91 のインストール"), Utf8(TextOf(dialog, IDC_INSTALL_TITLE)));
    EXPECT_EQ(Utf8("Ver.1.90 の上書きインストール"), Utf8(TextOf(dialog, IDC_INSTALL_KIND)));
    EXPECT_EQ("D:\\Program Files\\Corvane", TextOf(dialog, IDC_INSTALL_DIR));
    EXPECT_TRUE(IsCheckedBox(dialog, IDC_INSTALL_MYDOCUMENTS));
    EXPECT_TRUE(IsCheckedBox(dialog, IDC_INSTALL_DRIVELIST));
    EXPECT_TRUE(IsEnabledControl(dialog, IDC_INSTALL_DIR));
    EXPECT_TRUE(IsEnabledControl(dialog, IDC_INSTALL_BROWSE));
    // The two fonts: the title larger than the kind line, both larger than the window's own.
    auto height = [&](int id) {
        LOGFONTA font = {};
        // WM_GETFONT returns the control's font, and GetObjectA fills its LOGFONT so the heights
        // can be compared.
        GetObjectA(reinterpret_cast<HFONT>(SendDlgItemMessageA(dialog, id, WM_GETFONT, 0, 0)), sizeof font, &font);
        return font.lfHeight;
    };
    EXPECT_LT(height(IDC_INSTALL_TITLE), height(IDC_INSTALL_KIND)) << "negative heights: more negative is larger";
    EXPECT_LT(height(IDC_INSTALL_KIND), height(IDC_INSTALL_DIR_LABEL));
    // Also checks that the window has set a small icon for its caption.
    EXPECT_NE(nullptr, reinterpret_cast<HICON>(SendMessageA(dialog, WM_GETICON, ICON_SMALL, 0)));
}

// With this kind, the preset directory is shown but can't be changed by typing or browsing, while
// the options stay usable.
TEST_F(InstallWindowOnWin98, AnAddedUserKeepsTheInstalledDirectory) {
    Open(2, "E:\\Tools\\Corvane", "ユーザ追加インストール");
    EXPECT_EQ("E:\\Tools\\Corvane", TextOf(dialog, IDC_INSTALL_DIR));
    EXPECT_FALSE(IsEnabledControl(dialog, IDC_INSTALL_DIR));
    EXPECT_FALSE(IsEnabledControl(dialog, IDC_INSTALL_BROWSE));
    EXPECT_TRUE(IsEnabledControl(dialog, IDC_INSTALL_MYDOCUMENTS));
}

// Each row is traced through the browse. "C:\\windows\\system32\\x" opens the browser on
// "C:\\windows\\system32"; OK returns that folder, and the product folder is appended to give
// "C:\\windows\\system32\\Corvane". When the shown text already ends in Corvane, the text comes
// back as it was.
TEST_F(InstallWindowOnWin98, BrowseStartsAtTheParentAndAppendsTheProductFolder) {
    const struct {
        std::string shown;
        std::string after;
    } rows[] = {{"C:\\windows\\Corvane", "C:\\windows\\Corvane"},
                {"C:\\windows\\system32\\x", "C:\\windows\\system32\\Corvane"},
                {"C:\\Corvane", "C:\\Corvane"}};
    Open(3, "");
    for (const auto& row : rows) {
        SCOPED_TRACE(row.shown);
        TypeText(dialog, IDC_INSTALL_DIR, row.shown.c_str());
        // OK on the browser's first sight: what it was opened on is what comes back.
        CDialogResponder ok("フォルダーの参照", [](HWND box) { PostMessageA(box, WM_COMMAND, IDOK, 0); });
        Click(dialog, IDC_INSTALL_BROWSE);
        EXPECT_TRUE(ok.Answered());
        EXPECT_EQ(Utf8(row.after), Utf8(TextOf(dialog, IDC_INSTALL_DIR)));
    }
    TypeText(dialog, IDC_INSTALL_DIR, "C:\\keep");
    // Cancel in the browser leaves the typed text untouched.
    CDialogResponder cancel("フォルダーの参照", [](HWND box) { PostMessageA(box, WM_COMMAND, IDCANCEL, 0); });
    Click(dialog, IDC_INSTALL_BROWSE);
    EXPECT_TRUE(cancel.Answered());
    EXPECT_EQ("C:\\keep", TextOf(dialog, IDC_INSTALL_DIR));
}

// Two refusals are tested. A name without a drive gets the full-path message, and a missing parent
// folder gets a message naming that parent. In each case nothing is stored or created, focus
// returns to the directory field and no quit is posted.
TEST_F(InstallWindowOnWin98, AnUnusableDirectoryIsRefusedAndTheWindowStaysForACorrection) {
    Open(3, "");
    const struct {
        const char* directory;
        const char* message;
    } rows[] = {{"Corvane",
                 "インストールディレクトリはドライブ名から始まるフォルダのフルパスで指定してください\n"
                 "(例 C:\\Program Files\\Corvane)"},
                {"C:\\no such folder\\Corvane",
                 "C:\\no such folder がありません\nインストールディレクトリは既にあるフォルダの中に指定してください"}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.directory);
        TypeText(dialog, IDC_INSTALL_DIR, row.directory);
        {
            // The block ends the responder right after the click, before the window's state is
            // checked.
            CBoxResponder boxes{{row.message, "CVNSetup.exe", MB_OK | MB_ICONHAND, IDOK}};
            Click(dialog, IDC_INSTALL_START);
        }
        EXPECT_TRUE(IsWindowVisible(dialog));
        EXPECT_FALSE(QuitPosted());
        EXPECT_STREQ("", mode.installDir) << "nothing taken from the refused text";
        EXPECT_EQ(GetDlgItem(dialog, IDC_INSTALL_DIR), GetFocus()) << "the user corrects it where it is";
        EXPECT_EQ(INVALID_FILE_ATTRIBUTES, GetFileAttributesA(row.directory));
    }
    // Cancel afterwards installs nothing and ends the mode.
    Press(dialog, IDC_INSTALL_CANCEL);
    EXPECT_TRUE(QuitPosted());
    // Sent after the cancel and before any pumping, so the quit is already gone from the queue;
    // installDir staying empty shows the start did nothing.
    Press(dialog, IDC_INSTALL_START);  // a click queued behind the cancel does nothing
    EXPECT_STREQ("", mode.installDir);
}

// Every new file is copied beside the old one before any old one goes: the whole package must fit.
TEST_F(InstallWindowOnWin98, ADriveWithoutRoomForThePackageIsRefusedBeforeAnythingIsWritten) {
    // The small drive makes the package's size exceed its free space. currentDir points the window
    // at the package it would copy.
    CTmpfsDrive drive;
    ASSERT_TRUE(drive.Ready());
    ASSERT_TRUE(Copy(mode.currentDir, PackageDir().c_str()));
    Open(3, "");
    DWORD sectors = 0, sectorBytes = 0, freeClusters = 0, clusters = 0;
    ASSERT_TRUE(GetDiskFreeSpaceA(drive.Path().c_str(), &sectors, &sectorBytes, &freeClusters, &clusters));
    const DWORD cluster = sectors * sectorBytes;
    DWORD needed = 0;
    for (const char* name : kPackageFiles) {
        const DWORD size = static_cast<DWORD>(ReadFileBytes(PackageDir() + "\\" + name).size());
        // Each file is rounded up to whole clusters. With 4096-byte clusters, a 5000-byte file
        // needs 8192 bytes.
        needed += (size + cluster - 1) / cluster * cluster;
    }
    // The need is rounded up to whole KB, while the free space is truncated.
    const std::string message = "インストールディレクトリのディスクの空き容量が足りません\n（必要 " +
                                std::to_string((needed + 1023) / 1024) + " KB、空き " +
                                std::to_string(freeClusters * cluster / 1024) + " KB）";
    TypeText(dialog, IDC_INSTALL_DIR, drive.Path("Corvane").c_str());
    {
        CBoxResponder boxes{{message, "CVNSetup.exe", MB_OK | MB_ICONHAND, IDOK}};
        Click(dialog, IDC_INSTALL_START);
    }
    EXPECT_TRUE(IsWindowVisible(dialog));
    EXPECT_FALSE(QuitPosted());
    EXPECT_EQ(GetDlgItem(dialog, IDC_INSTALL_DIR), GetFocus()) << "the user chooses another directory";
    // The target folder was not created, so the check happens before anything is written.
    EXPECT_FALSE(FileExists(drive.Path("Corvane")));
    Press(dialog, IDC_INSTALL_CANCEL);
    EXPECT_TRUE(QuitPosted());
}

// A folder that is not the installation but holds files of the product's names: the user is asked before
// they are overwritten (the journeys answer Yes); No leaves them and the window open for another directory.
TEST_F(InstallWindowOnWin98, FilesOfTheProductsNamesInAnotherFolderAreKeptAfterANo) {
    // ReadMe.htm and image\\left.gif share names with product files, but notes.txt does not. The
    // expected question lists only the first two, in that order.
    CTempDir temp;
    const std::string tools = temp.File("Tools");
    CreateDirectoryA(tools.c_str(), nullptr);
    CreateDirectoryA((tools + "\\image").c_str(), nullptr);
    WriteFileBytes(tools + "\\ReadMe.htm", "the user's read-me");
    WriteFileBytes(tools + "\\image\\left.gif", "the user's picture");
    WriteFileBytes(tools + "\\notes.txt", "the user's notes");
    ASSERT_TRUE(Copy(mode.currentDir, PackageDir().c_str()));
    Open(3, "");
    TypeText(dialog, IDC_INSTALL_DIR, tools.c_str());
    {
        CBoxResponder boxes{{tools + " には Corvane と同じ名前のファイルがあります\n\nReadMe.htm\nimage\\left.gif\n\n"
                                     "上書きしていいですか",
                             "Corvane", MB_YESNO | MB_ICONQUESTION, IDNO}};
        Click(dialog, IDC_INSTALL_START);
    }
    EXPECT_TRUE(IsWindowVisible(dialog));
    EXPECT_FALSE(QuitPosted());
    EXPECT_STREQ("", mode.installDir) << "nothing taken from the refused directory";
    EXPECT_EQ(GetDlgItem(dialog, IDC_INSTALL_DIR), GetFocus());
    // After No, the user's files keep their contents and no product file is copied in.
    EXPECT_EQ("the user's read-me", ReadFileBytes(tools + "\\ReadMe.htm"));
    EXPECT_EQ("the user's picture", ReadFileBytes(tools + "\\image\\left.gif"));
    EXPECT_FALSE(FileExists(tools + "\\CVNMain.exe"));
    Press(dialog, IDC_INSTALL_CANCEL);
    EXPECT_TRUE(QuitPosted());
}

// The close box posts the quit directly, with nothing stored in installDir.
TEST_F(InstallWindowOnWin98, TheCloseBoxEndsTheModeWithNothingInstalled) {
    Open(3, "");
    SendMessageA(dialog, WM_SYSCOMMAND, SC_CLOSE, 0);
    EXPECT_TRUE(QuitPosted());
    EXPECT_STREQ("", mode.installDir);
}

// The install button drawn into a bitmap in each state, read pixel by pixel.
class ButtonPixels {
public:
    // The dialog's own WM_DRAWITEM handler is called with the given state and paints into a memory
    // bitmap instead of the screen. The gray fill first means any pixel the handler leaves
    // unpainted fails the white, black, face and shadow checks.
    ButtonPixels(HWND dialog, UINT state) {
        HWND button = GetDlgItem(dialog, IDC_INSTALL_START);
        GetClientRect(button, &m_rect);
        HDC screen = GetDC(button);
        m_dc = CreateCompatibleDC(screen);
        // The bitmap is made compatible with the screen DC, because one made compatible with a
        // fresh memory DC would be monochrome.
        m_bitmap = CreateCompatibleBitmap(screen, m_rect.right, m_rect.bottom);
        ReleaseDC(button, screen);
        // The original bitmap is kept so the destructor can select it back before deleting the one
        // drawn on.
        m_old = SelectObject(m_dc, m_bitmap);
        RECT all = m_rect;
        FillRect(m_dc, &all, static_cast<HBRUSH>(GetStockObject(GRAY_BRUSH)));
        DRAWITEMSTRUCT item = {};
        item.CtlType = ODT_BUTTON;
        item.CtlID = IDC_INSTALL_START;
        item.itemAction = ODA_DRAWENTIRE;
        item.itemState = state;
        item.hwndItem = button;
        item.hDC = m_dc;
        item.rcItem = m_rect;
        SendMessageA(dialog, WM_DRAWITEM, IDC_INSTALL_START, reinterpret_cast<LPARAM>(&item));
    }
    ~ButtonPixels() {
        SelectObject(m_dc, m_old);
        DeleteObject(m_bitmap);
        DeleteDC(m_dc);
    }
    COLORREF At(int x, int y) const { return GetPixel(m_dc, x, y); }
    // The rectangle's right and bottom are exclusive, so these give the last column and row that
    // hold pixels.
    int R() const { return m_rect.right - 1; }
    int B() const { return m_rect.bottom - 1; }

private:
    RECT m_rect = {};
    HDC m_dc = nullptr;
    HBITMAP m_bitmap = nullptr;
    HGDIOBJ m_old = nullptr;
};

TEST_F(InstallWindowOnWin98, TheInstallButtonIsDrawnRaisedFocusedAndSunken) {
    Open(3, "");
    const COLORREF black = RGB(0, 0, 0), white = RGB(255, 255, 255);
    // Face and shadow come from the current system colours, so the test follows whatever scheme is
    // set.
    const COLORREF face = GetSysColor(COLOR_BTNFACE), shadow = GetSysColor(COLOR_BTNSHADOW);
    {
        SCOPED_TRACE("up, without focus: raised");
        ButtonPixels p(dialog, 0);
        EXPECT_EQ(white, p.At(0, 0));
        EXPECT_EQ(white, p.At(0, p.B() - 1));
        EXPECT_EQ(black, p.At(p.R(), p.B()));
        EXPECT_EQ(black, p.At(p.R(), 1));
        EXPECT_EQ(shadow, p.At(p.R() - 1, p.B() - 1));
        // Without focus, (4,4) shows face colour; the focused case below expects a black dot
        // there.
        EXPECT_EQ(face, p.At(4, 4)) << "no focus rectangle";
    }
    {
        SCOPED_TRACE("up, focused: black outline, the bevel inside it, the dotted rectangle");
        ButtonPixels p(dialog, ODS_FOCUS);
        // Focus adds a black outline on the outermost pixels, which moves the raised bevel one
        // pixel inward.
        EXPECT_EQ(black, p.At(0, 0));
        EXPECT_EQ(black, p.At(p.R(), p.B()));
        EXPECT_EQ(white, p.At(1, 1));
        EXPECT_EQ(black, p.At(p.R() - 1, p.B() - 1));
        EXPECT_EQ(shadow, p.At(p.R() - 2, p.B() - 2));
        EXPECT_EQ(black, p.At(4, 4));  // a dot every other pixel, three inside the bevel
        EXPECT_EQ(face, p.At(4, 5));
        EXPECT_EQ(black, p.At(4, 6));
        EXPECT_EQ(black, p.At(6, 4));
        EXPECT_EQ(face, p.At(5, 4));
    }
    {
        SCOPED_TRACE("pressed: sunken, the shadow at the upper left");
        ButtonPixels p(dialog, ODS_SELECTED | ODS_FOCUS);
        // Pressed reverses the bevel: white moves to the lower right and shadow to the upper left,
        // inside the black outline.
        EXPECT_EQ(black, p.At(0, 0));
        EXPECT_EQ(black, p.At(p.R() - 1, 0));
        EXPECT_EQ(white, p.At(p.R(), p.B()));
        EXPECT_EQ(white, p.At(p.R(), 1));
        EXPECT_EQ(shadow, p.At(1, 1));
        EXPECT_EQ(shadow, p.At(1, p.B() - 2));  // the line's end point is not drawn
        // The focus dots start at (3,3) here, not (4,4) as in the focused case above.
        EXPECT_EQ(black, p.At(3, 3));
        EXPECT_EQ(face, p.At(3, 4));
    }
}

}  // namespace
