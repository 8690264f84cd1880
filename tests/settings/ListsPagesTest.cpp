// The recent folders page and the favourites page: their values, defaults, tooltips and labels, the
// history clean-ups that act at once, and the lists editor opened over the disabled settings window.
#include "SettingsFixture.h"

#include "settings/FavoritesPage.h"
#include "settings/PageTable.h"
#include "settings/RecentFoldersPage.h"
#include "support/BoxResponder.h"
#include "support/Dialogs.h"
#include "support/TempDir.h"

namespace {

// Control ids of the recent folders page. The three sort buttons are read by SortButtons in the
// order bottom, name, top: a stored RecentSortType of 0 checks kByBottom, 2 checks kByTop, and
// nothing stored checks kByName.
enum { kNote = 1070, kByBottom = 1072, kByName = 1073, kByTop = 1074, kNetwork = 1075, kClear = 1076,
       kMissing = 1077, kEditFromRecent = 1078, kExclude = 1079 };
// Control ids of the favourites page. kSwap and kFolderName are check boxes; the text of
// kFavoriteLabel and kRecentLabel follows kSwap.
enum { kEditFromFavorites = 1080, kSwap = 1081, kFavoriteLabel = 1082, kRecentLabel = 1083, kFolderName = 1084 };
// The box the settings window shows after a save. It is answered with IDOK so that the save's loop
// can end.
const ExpectedBox kSavedBox = {"設定の書き込みが終了しました", "Corvane", MB_OK | MB_ICONINFORMATION, IDOK};
// The lists editor is found by this exact window title, both by CDialogResponder and by the
// FindWindowA check after it closes.
const char kEditorTitle[] = "最近開いたフォルダとお気に入りフォルダの編集";

// Ends a loop that should have ended by itself, so that a failing test cannot hang.
bool g_timedOut = false;
// Runs from whichever message loop of this thread is active when the 10 s timer fires. It marks
// the time-out and posts WM_QUIT so that loop returns.
void CALLBACK EndLoopAfterTimeout(HWND, UINT, UINT_PTR, DWORD) {
    g_timedOut = true;
    PostQuitMessage(0);
}

// Each test gets its own temporary folder, and SetUp stores it as RecordDir. Every history read,
// write and clean-up in these tests therefore acts inside that folder.
class ListsPages : public SettingsFixture {
protected:
    void SetUp() override {
        SettingsFixture::SetUp();
        // Without RecordDir the clean-ups refuse with an error box, as
        // WithoutRecordDirTheCleanUpsTellTheUserAndTouchNoFileAtTheRoot shows. Every other test
        // needs this value in place before Open.
        StoreValue(HKEY_CURRENT_USER, kSettingsKey, "RecordDir", Sz(dir.Path()));
    }
    HWND Recent() const { return PageWindow(kTabRecentFolders); }
    HWND Favorites() const { return PageWindow(kTabFavorites); }
    // Raw bytes, so the tests compare line endings and a missing final CRLF exactly.
    std::string HistoryFile() const { return ReadFileBytes(dir.File("CVNRecent.lst")); }
    void WriteHistory(const std::string& bytes) const { WriteFileBytes(dir.File("CVNRecent.lst"), bytes); }
    // Presses button 1000 and runs the loop while kSavedBox is answered with IDOK. The responder
    // lives until PressAndRunLoop returns, so the box shown during the save is caught.
    bool SaveWithOk() {
        CBoxResponder boxes{kSavedBox};
        return PressAndRunLoop(1000);
    }
    // Checked state of the sort buttons in the order bottom, name, top. This is the order of the
    // expected vectors in the tests.
    std::vector<bool> SortButtons() const {
        return {IsCheckedBox(Recent(), kByBottom), IsCheckedBox(Recent(), kByName), IsCheckedBox(Recent(), kByTop)};
    }
    // Clicks a page's editor button; while the editor is up, checks the settings window and presses a
    // button of the editor. True when the editor came and went.
    bool EditThrough(HWND page, int button, int editorButton) {
        // Set inside the responder's callback, which runs while the editor is open and the
        // settings window should be disabled.
        bool settingsDisabled = false;
        // The extra click is posted before the editor's own button. The page therefore receives it
        // while the editor is still up, and a second editor would still be open or found
        // afterwards.
        CDialogResponder editor(kEditorTitle, [&](HWND editorWindow) {
            settingsDisabled = !IsWindowEnabled(Dialog());
            // A second click that was queued meanwhile must not open a second editor over the first.
            PostMessageA(page, WM_COMMAND, MAKEWPARAM(button, BN_CLICKED), 0);
            PostMessageA(editorWindow, WM_COMMAND, MAKEWPARAM(editorButton, BN_CLICKED), 0);
        });
        // The flag is reset first, so a time-out from an earlier call cannot be reported here.
        g_timedOut = false;
        // A timer with no window is delivered through the thread's message queue. It therefore
        // fires inside the editor's own loop too, so a hung editor ends after 10 s instead of
        // stalling the test.
        UINT_PTR safety = SetTimer(nullptr, 0, 10000, EndLoopAfterTimeout);
        // Returns only after the editor's loop is over; the responder acts from inside that loop.
        Click(page, button);
        // Killed at once, so the timer cannot post a quit into a later loop of the same test.
        KillTimer(nullptr, safety);
        EXPECT_FALSE(g_timedOut) << "the editor ended by its own button";
        EXPECT_TRUE(settingsDisabled) << "the settings window takes no input while the editor is open";
        EXPECT_TRUE(IsWindowEnabled(Dialog())) << "and is back afterwards";
        // Fails if the responder never saw the editor, or if a window with the editor's title is
        // still around, for example one opened by the queued second click.
        return editor.Answered() && FindWindowA(nullptr, kEditorTitle) == nullptr;
    }

    // Holds CVNRecent.lst and CVNFavorites.lst; its path is the RecordDir set in SetUp.
    CTempDir dir;
};

TEST_F(ListsPages, RecentPageShowsTheStoredOrderAndFlag) {
    const struct {
        bool stored;
        DWORD sortType;
        DWORD excFav;
        std::vector<bool> buttons;
        bool excluded;
    } rows[] = {
        {false, 0, 0, {false, true, false}, false},
        {true, 0, 1, {true, false, false}, true},
        {true, 2, 0, {false, false, true}, false},
        {true, 5, 0x100, {false, false, false}, false},  // only the lowest byte counts
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.sortType);
        if (row.stored) {
            StoreValue(HKEY_CURRENT_USER, kSettingsKey, "RecentSortType", Dword(row.sortType));
            StoreValue(HKEY_CURRENT_USER, kSettingsKey, "ExcFav", Dword(row.excFav));
        }
        Open();
        EXPECT_EQ(row.buttons, SortButtons());
        EXPECT_EQ(row.excluded, IsCheckedBox(Recent(), kExclude));
        // Closes the window, so the next row's Open reads the registry afresh.
        window.reset();
    }
}

TEST_F(ListsPages, RecentPageSavesNoButtonAsMinusOneUnlessOneIsPicked) {
    StoreValue(HKEY_CURRENT_USER, kSettingsKey, "RecentSortType", Dword(5));
    Open();
    EXPECT_TRUE(SaveWithOk());
    // No button checked is written as -1 (0xFFFFFFFF). The stored 5 is not kept, and the name
    // default is not used.
    EXPECT_EQ(Dword(0xFFFFFFFF), Setting("RecentSortType"));
    EXPECT_EQ(Dword(0), Setting("ExcFav"));
    window.reset();
    StoreValue(HKEY_CURRENT_USER, kSettingsKey, "RecentSortType", Dword(5));
    Open();
    // kByTop sits at position 2, so this saves 2; kExclude saves 1.
    Click(Recent(), kByTop);
    Click(Recent(), kExclude);
    EXPECT_TRUE(SaveWithOk());
    EXPECT_EQ(Dword(2), Setting("RecentSortType"));
    EXPECT_EQ(Dword(1), Setting("ExcFav"));
}

TEST_F(ListsPages, InstallDefaultsSortByNameAndWriteNothing) {
    StoreValue(HKEY_CURRENT_USER, kSettingsKey, "RecentSortType", Dword(2));
    StoreValue(HKEY_CURRENT_USER, kSettingsKey, "ExcFav", Dword(1));
    StoreValue(HKEY_CURRENT_USER, kSettingsKey, "Favorites", Dword(1));
    StoreValue(HKEY_CURRENT_USER, kSettingsKey, "FavFName", Dword(0));
    Open();
    {
        CBoxResponder boxes{{"ドライブ・フォルダの（ダブル）クリックでメニュー起動にしました。\n右クリックからメニュー起動を"
                             "する方法も試してください。",
                             "Corvane", MB_OK | MB_ICONINFORMATION, IDOK}};
        // Button 1002 of the settings window puts every page to its defaults and shows the notice
        // answered above. The last two checks show it writes nothing to the registry.
        Click(Dialog(), 1002);
    }
    EXPECT_EQ((std::vector<bool>{false, true, false}), SortButtons());
    EXPECT_FALSE(IsCheckedBox(Recent(), kExclude));
    EXPECT_FALSE(IsCheckedBox(Favorites(), kSwap));
    EXPECT_TRUE(IsCheckedBox(Favorites(), kFolderName));
    // kSwap is back to unchecked, so the favourites label shows its unswapped text.
    EXPECT_EQ("お気に入りフォルダ：Shift+左クリック", TextOf(Favorites(), kFavoriteLabel));
    EXPECT_EQ(Dword(2), Setting("RecentSortType"));
    EXPECT_EQ(Dword(1), Setting("Favorites"));
}

TEST_F(ListsPages, TooltipsAndTheBlueNote) {
    Open();
    const struct {
        HWND page;
        int id;
        const char* tip;
    } rows[] = {
        {Recent(), kByBottom, "タスクバーの位置によって上下に変えられる様にしました"},
        {Recent(), kByName, "タスクバーの位置によって上下に変えられる様にしました"},
        {Recent(), kByTop, "タスクバーの位置によって上下に変えられる様にしました"},
        {Recent(), kNetwork, "ネットワーク上のコンピュータのフォルダの履歴を削除します"},
        {Recent(), kClear, "全ての履歴を削除します"},
        {Recent(), kMissing, "ネットワーク上のコンピュータのフォルダの履歴はそのままです"},
        {Recent(), kEditFromRecent, "フォルダ編集画面に飛びます"},
        {Recent(), kExclude, "履歴の中でお気に入りに登録されているフォルダはメニューとして表示しません"},
        {Favorites(), kEditFromFavorites, "フォルダ編集画面に飛びます"},
        {Favorites(), kSwap, "タスクトレイのアイコンでのメニュー起動方法を交換します"},
        {Favorites(), kFolderName, ""},
    };
    for (const auto& row : rows) EXPECT_EQ(Utf8(row.tip), Utf8(TooltipOf(row.page, row.id))) << row.id;

    // Asking the page how to draw kNote sets blue text and a button-face background on the DC. It
    // returns the system button-face brush.
    HDC dc = GetDC(Recent());
    LRESULT brush = SendMessageA(Recent(), WM_CTLCOLORSTATIC, reinterpret_cast<WPARAM>(dc),
                                 reinterpret_cast<LPARAM>(GetDlgItem(Recent(), kNote)));
    EXPECT_EQ(RGB(0, 0, 255), GetTextColor(dc));
    EXPECT_EQ(GetSysColor(COLOR_BTNFACE), GetBkColor(dc));
    EXPECT_EQ(reinterpret_cast<LRESULT>(GetSysColorBrush(COLOR_BTNFACE)), brush);
    ReleaseDC(Recent(), dc);
}

TEST_F(ListsPages, CleanUpsActAtOnceAndStayAfterCancel) {
    // Three lines: a local folder that does not exist, a network share, and a path in dir that is
    // never created.
    WriteHistory(std::string("C:\\gone\\nowhere\r\n\\\\pc\\share\r\n") + dir.File("x") + "\r\n");
    Open();
    {
        // Answering IDNO cancels the clean-up, so the file stays byte for byte.
        CBoxResponder boxes{{"本当に削除していいですか", "存在しないフォルダの履歴からの削除", MB_YESNO | MB_ICONQUESTION, IDNO}};
        Click(Recent(), kMissing);
    }
    EXPECT_EQ(std::string("C:\\gone\\nowhere\r\n\\\\pc\\share\r\n") + dir.File("x") + "\r\n", HistoryFile());
    {
        CBoxResponder boxes{{"本当に削除していいですか", "ネットワーク上の履歴からの削除", MB_YESNO | MB_ICONQUESTION, IDYES}};
        // Only the line starting with a double backslash goes; the other two are written back with
        // their CRLFs.
        Click(Recent(), kNetwork);
    }
    EXPECT_EQ(std::string("C:\\gone\\nowhere\r\n") + dir.File("x") + "\r\n", HistoryFile());
    {
        CBoxResponder boxes{{"本当に削除していいですか", "存在しないフォルダの履歴からの削除", MB_YESNO | MB_ICONQUESTION, IDYES}};
        // Both remaining lines name folders that do not exist. The file is emptied but not
        // deleted, as the later FileExists check relies on.
        Click(Recent(), kMissing);
    }
    EXPECT_EQ("", HistoryFile());
    WriteHistory("C:\\a\r\n");
    {
        CBoxResponder boxes{{"本当に全部の履歴を削除していいですか", "Corvane", MB_YESNO | MB_ICONQUESTION, IDYES}};
        Click(Recent(), kClear);
    }
    // Button 1001 closes the settings window without saving. The clean-ups already wrote the file,
    // so it stays present and empty.
    EXPECT_TRUE(PressAndRunLoop(1001));
    EXPECT_TRUE(FileExists(dir.File("CVNRecent.lst")));
    EXPECT_EQ("", HistoryFile()) << "Cancel of the settings brings nothing back";
}

TEST_F(ListsPages, WithoutRecordDirTheCleanUpsTellTheUserAndTouchNoFileAtTheRoot) {
    // Removes RecordDir with the whole key. Each clean-up, once its confirmation is answered
    // IDYES, shows kNoPlace instead of touching a file.
    DeleteTree(HKEY_CURRENT_USER, kSettingsKey);
    Open();
    const ExpectedBox kNoPlace = {
        "CVNRecent.lst の置き場所 (RecordDir) が登録されていないか、長すぎます。\nファイルは変更しません。", "CVNSetup.exe",
        MB_OK | MB_ICONHAND, IDOK};
    {
        CBoxResponder boxes{{"本当に全部の履歴を削除していいですか", "Corvane", MB_YESNO | MB_ICONQUESTION, IDYES},
                            kNoPlace};
        Click(Recent(), kClear);
    }
    {
        CBoxResponder boxes{{"本当に削除していいですか", "ネットワーク上の履歴からの削除", MB_YESNO | MB_ICONQUESTION, IDYES},
                            kNoPlace};
        Click(Recent(), kNetwork);
    }
    // With no RecordDir, a path would resolve to the root of the current drive; no file may appear
    // there.
    EXPECT_FALSE(FileExists("\\CVNRecent.lst"));
}

TEST_F(ListsPages, FavoritesPageReadsItsFlagsAndSwapsTheLabels) {
    const struct {
        bool stored;
        DWORD swap, name;
        bool swapped, folderName;
    } rows[] = {{false, 0, 0, false, true}, {true, 0, 0, false, false}, {true, 1, 1, true, true}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.swap);
        if (row.stored) {
            StoreValue(HKEY_CURRENT_USER, kSettingsKey, "Favorites", Dword(row.swap));
            StoreValue(HKEY_CURRENT_USER, kSettingsKey, "FavFName", Dword(row.name));
        }
        Open();
        EXPECT_EQ(row.swapped, IsCheckedBox(Favorites(), kSwap));
        EXPECT_EQ(row.folderName, IsCheckedBox(Favorites(), kFolderName));
        // Labels are checked before each of three clicks. Both states are seen, and the first
        // state is seen again after a return.
        for (int click = 0; click < 3; ++click) {
            bool swapped = IsCheckedBox(Favorites(), kSwap);
            EXPECT_EQ(Utf8(swapped ? "お気に入りフォルダ：左クリック" : "お気に入りフォルダ：Shift+左クリック"),
                      Utf8(TextOf(Favorites(), kFavoriteLabel)));
            EXPECT_EQ(Utf8(swapped ? "最近開いたフォルダ：Shift+左クリック" : "最近開いたフォルダ：左クリック"),
                      Utf8(TextOf(Favorites(), kRecentLabel)));
            Click(Favorites(), kSwap);
        }
        window.reset();
    }
}

TEST_F(ListsPages, FavoritesPageSavesBothFlagsAndShowsLabelsInGothic) {
    Open();
    window->Tabs().SelectPage(kTabFavorites);  // the labels' font comes when the page is first shown
    for (int id : {kFavoriteLabel, kRecentLabel}) {
        LOGFONTA font = {};
        // WM_GETFONT gives the label's HFONT, and GetObjectA fills the LOGFONTA from it.
        GetObjectA(reinterpret_cast<HFONT>(SendDlgItemMessageA(Favorites(), id, WM_GETFONT, 0, 0)), sizeof font, &font);
        EXPECT_EQ(Utf8("ＭＳ ゴシック"), Utf8(font.lfFaceName)) << id;
        EXPECT_EQ(SHIFTJIS_CHARSET, font.lfCharSet);
    }
    // Both boxes flip from their defaults (swap off, folder name on), so the save writes 1 and 0.
    Click(Favorites(), kSwap);
    Click(Favorites(), kFolderName);
    EXPECT_TRUE(SaveWithOk());
    EXPECT_EQ(Dword(1), Setting("Favorites"));
    EXPECT_EQ(Dword(0), Setting("FavFName"));
}

// The editor runs in a loop of its own over the disabled settings window; afterwards the window works on
// and its OK still saves every page.
TEST_F(ListsPages, EditorFromEitherPageReturnsToAWorkingSettingsWindow) {
    // The last history line has no CRLF, and the favourites file has none at all. This shows
    // whether the editor's OK rewrote each list.
    WriteHistory("C:\\a\r\nC:\\no line end");
    WriteFileBytes(dir.File("CVNFavorites.lst"), "c:\\x");
    Open();
    // Button 1243 cancels the editor, which leaves the history file untouched.
    EXPECT_TRUE(EditThrough(Favorites(), kEditFromFavorites, 1243));  // Cancel
    EXPECT_EQ("C:\\a\r\nC:\\no line end", HistoryFile());
    // Button 1244 is the editor's OK. It writes both lists back, with every line ending in CRLF.
    EXPECT_TRUE(EditThrough(Recent(), kEditFromRecent, 1244));  // OK
    EXPECT_EQ("C:\\a\r\nC:\\no line end\r\n", HistoryFile());
    EXPECT_EQ("c:\\x\r\n", ReadFileBytes(dir.File("CVNFavorites.lst")));
    // The tab control still holds the Instance() objects of both pages, so the editor left them in
    // place.
    EXPECT_EQ(window->Tabs().Page(kTabRecentFolders), CRecentFoldersPage::Instance());
    EXPECT_EQ(window->Tabs().Page(kTabFavorites), CFavoritesPage::Instance());

    Click(Recent(), kByTop);
    Click(Favorites(), kSwap);
    EXPECT_TRUE(SaveWithOk());
    EXPECT_EQ(Dword(2), Setting("RecentSortType"));
    EXPECT_EQ(Dword(1), Setting("Favorites"));
    // StartType and CurPage belong to pages not touched here. They show that OK after the editor
    // still saves every page and keeps the start type tab as the current page.
    EXPECT_EQ(Dword(0), Setting("StartType"));
    EXPECT_EQ(Dword(kTabStartType), Setting("CurPage"));
}

}  // namespace
