// The history and favourites editor on real files: what it shows, what each button does, and what OK,
// Cancel and the close box leave in the two files.
#include "ListsFixture.h"

#include <commctrl.h>
#include <shlobj.h>

#include <memory>

#include "lists/EditListsDialog.h"
#include "support/Dialogs.h"
#include "support/TmpfsDrive.h"

namespace {

enum {
    kHistory = 1231, kShowHistory = 1232, kDeleteHistory = 1233, kCopy = 1234,
    kFavorites = 1236, kUp = 1237, kDown = 1238, kShowFavorite = 1239, kAdd = 1240,
    kDeleteFavorite = 1241, kSeparator = 1242, kCancel = 1243, kOk = 1244,
};
// Each expected confirmation carries its answer; IDYES here lets the deletion go ahead. The tests
// that want the other answer copy these fields and set IDNO instead.
const ExpectedBox kAskDeleteHistory = {"履歴から削除していいですか", "Corvane", MB_YESNO | MB_ICONQUESTION, IDYES};
const ExpectedBox kAskDeleteFavorite = {"お気に入りから削除していいですか", "Corvane", MB_YESNO | MB_ICONQUESTION, IDYES};
const char kBrowserTitle[] = "フォルダーの参照";  // Wine's title of the folder browser

// Chooses a folder in the browser, trying again until its tree shows that folder selected (the tree
// fills itself while the browser starts), and presses OK.
std::string g_browseTo;
// Runs on each tick of the timer the caller sets on the browser box. Each tick sends the selection
// again and reads the text of the tree's caret item. It compares that text with the last path
// component, e.g. "system32" for "C:\windows\system32". While they differ it returns and waits for
// the next tick, up to 50 ticks. After that it presses OK whether or not they match, and the
// test's check of the added favourite then shows what was chosen.
void CALLBACK ChooseBrowsedFolder(HWND box, UINT, UINT_PTR timer, DWORD) {
    SendMessageA(box, BFFM_SETSELECTIONA, TRUE, reinterpret_cast<LPARAM>(g_browseTo.c_str()));
    HWND tree = GetDlgItem(box, 0x3741);
    char text[MAX_PATH] = "";
    TVITEMA item = {};
    item.mask = TVIF_TEXT;
    // With no caret item yet, text stays empty, so the comparison fails and the tick is retried.
    item.hItem = reinterpret_cast<HTREEITEM>(SendMessageA(tree, TVM_GETNEXTITEM, TVGN_CARET, 0));
    item.pszText = text;
    item.cchTextMax = sizeof text;
    if (item.hItem != nullptr) SendMessageA(tree, TVM_GETITEMA, 0, reinterpret_cast<LPARAM>(&item));
    // A single counter is shared by every browser box. It is reset before OK, so a later browse
    // starts counting from zero.
    static int tries = 0;
    // With no backslash, rfind gives npos and npos + 1 wraps to 0, so the whole string is
    // compared.
    std::string name = g_browseTo.substr(g_browseTo.rfind('\\') + 1);
    if (name != text && ++tries < 50) return;
    tries = 0;
    KillTimer(box, timer);
    // Posted, not sent, so the browser handles OK in its own loop after this callback has
    // returned.
    PostMessageA(box, WM_COMMAND, IDOK, 0);
}

// Each test writes the list files and settings, opens the editor, and drives it with WM_COMMAND
// messages sent straight to the dialog. It then learns from a WM_QUIT in the thread's queue
// whether the editor ended its loop.
class EditLists : public ListsFixture {
protected:
    // The editor is destroyed first. Then any WM_QUIT left in the queue is removed, since a
    // leftover quit would make the next test's ClickEnds report an ending it did not cause.
    void TearDown() override {
        editor.reset();
        MSG msg;
        PeekMessageA(&msg, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE);
        ListsFixture::TearDown();
    }
    // The editor reads both files while it is built: tests write files and settings before this
    // call, and wrap it in a box responder when a box is expected. The ASSERT stops the test if
    // creation failed.
    void Open() {
        editor = std::make_unique<CEditListsDialog>(GetModuleHandleA(nullptr));
        ASSERT_TRUE(editor->IsCreated());
        ShowWindow(Dialog(), SW_SHOWNORMAL);
        UpdateWindow(Dialog());
    }
    HWND Dialog() const { return editor->Window(); }
    // The buffer is one longer than the reported length for the terminator. c_str() then cuts the
    // stored copy at the first null, so no trailing zero is kept.
    std::vector<std::string> Items(int id) const {
        std::vector<std::string> items;
        int count = static_cast<int>(SendDlgItemMessageA(Dialog(), id, LB_GETCOUNT, 0, 0));
        for (int i = 0; i < count; ++i) {
            std::string text(SendDlgItemMessageA(Dialog(), id, LB_GETTEXTLEN, i, 0) + 1, '\0');
            SendDlgItemMessageA(Dialog(), id, LB_GETTEXT, i, reinterpret_cast<LPARAM>(&text[0]));
            items.push_back(text.c_str());
        }
        return items;
    }
    // Asks for at most 100 selected indices. A negative result, such as LB_ERR, becomes an empty
    // vector rather than a resize to a huge size.
    std::vector<int> SelectedHistory() const {
        std::vector<int> items(100);
        int n = static_cast<int>(
            SendDlgItemMessageA(Dialog(), kHistory, LB_GETSELITEMS, items.size(), reinterpret_cast<LPARAM>(items.data())));
        items.resize(n > 0 ? n : 0);
        return items;
    }
    // LB_ERR when no favourite is selected.
    int SelectedFavorite() const { return static_cast<int>(SendDlgItemMessageA(Dialog(), kFavorites, LB_GETCURSEL, 0, 0)); }
    // Selects exactly these history entries, as the user's clicks do.
    void SelectHistory(std::initializer_list<int> indices) {
        // FALSE with index -1 clears every selection. Programmatic LB_SETSEL sends no
        // notification, so LBN_SELCHANGE is sent by hand for the dialog to update its buttons.
        SendDlgItemMessageA(Dialog(), kHistory, LB_SETSEL, FALSE, -1);
        for (int i : indices) SendDlgItemMessageA(Dialog(), kHistory, LB_SETSEL, TRUE, i);
        SendMessageA(Dialog(), WM_COMMAND, MAKEWPARAM(kHistory, LBN_SELCHANGE),
                     reinterpret_cast<LPARAM>(GetDlgItem(Dialog(), kHistory)));
    }
    void SelectFavorite(int index) { ChooseList(Dialog(), kFavorites, index); }
    // Clicks the button and tells whether the editor ended its loop (posted the quit message).
    bool ClickEnds(int id) {
        // The click is handled synchronously. The peek then removes a quit the click posted, so it
        // cannot be counted again by a later click or by TearDown.
        SendMessageA(Dialog(), WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), reinterpret_cast<LPARAM>(GetDlgItem(Dialog(), id)));
        MSG msg;
        return PeekMessageA(&msg, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE) != FALSE;
    }
    bool Enabled(int id) const { return IsEnabledControl(Dialog(), id); }

    // Reset between loop rows, so only one editor exists at a time.
    std::unique_ptr<CEditListsDialog> editor;
};

// Stored C:\A, D:\B, c:\A show with a lower-cased drive letter and only once per folder: c:\A,
// d:\B. With sort type 2, the entry last in the file comes first. Deleting c:\A drops both
// spellings from the file, leaving "D:\B" as it was written.
TEST_F(EditLists, ShowsEachFolderOnceAndDeletingRemovesBothSpellings) {
    WriteRecent(Lines({"C:\\A", "D:\\B", "c:\\A"}));
    WriteFavorites("");
    SetSortType(2);
    Open();
    EXPECT_EQ((std::vector<std::string>{"c:\\A", "d:\\B"}), Items(kHistory));
    EXPECT_EQ(std::vector<int>{0}, SelectedHistory()) << "the folder opened last";
    {
        CBoxResponder boxes{kAskDeleteHistory};
        Click(Dialog(), kDeleteHistory);
    }
    EXPECT_EQ(std::vector<std::string>{"d:\\B"}, Items(kHistory));
    // OK writes both files and ends the loop; the empty favourites stay empty.
    EXPECT_TRUE(ClickEnds(kOk));
    EXPECT_EQ(Lines({"D:\\B"}), Recent());
    EXPECT_EQ("", Favorites());
    // After the loop has ended, a further OK must write nothing; the changed file proves it.
    WriteRecent("written meanwhile");
    EXPECT_FALSE(ClickEnds(kOk)) << "a second click of a double click does nothing";
    EXPECT_EQ("written meanwhile", Recent());
}

// Stored C:\b, a:\z, C:\c, c:\b, where c:\b is the entry opened last. Type 0 keeps file order with
// the duplicate at its last place; type 1 and a missing value sort by name; type 2 reverses type
// 0. Unknown types 5 and 0xFFFFFFFF show and select nothing. In each row the selection is c:\b.
TEST_F(EditLists, DisplayOrderFollowsTheSortTypeAndTheFileKeepsItsOrder) {
    const std::string stored = Lines({"C:\\b", "a:\\z", "C:\\c", "c:\\b"});
    const struct {
        bool stored;
        DWORD type;
        std::vector<std::string> shown;
        std::vector<int> selected;
    } rows[] = {
        {true, 0, {"a:\\z", "c:\\c", "c:\\b"}, {2}},
        {true, 1, {"a:\\z", "c:\\b", "c:\\c"}, {1}},
        {true, 2, {"c:\\b", "c:\\c", "a:\\z"}, {0}},
        {false, 0, {"a:\\z", "c:\\b", "c:\\c"}, {1}},  // no value: by name
        {true, 5, {}, {}},
        {true, 0xFFFFFFFF, {}, {}},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.type);
        WriteRecent(stored);
        // Deleting the whole key drops the previous row's sort type. RecordDir is stored again so
        // the files are still found in dir.
        DeleteTree(HKEY_CURRENT_USER, kListsSettingsKey);
        StoreValue(HKEY_CURRENT_USER, kListsSettingsKey, "RecordDir", Sz(dir.Path()));
        if (row.stored) SetSortType(row.type);
        Open();
        EXPECT_EQ(row.shown, Items(kHistory));
        EXPECT_EQ(row.selected, SelectedHistory());
        EXPECT_TRUE(ClickEnds(kOk));
        // Even when nothing was shown, OK writes back the whole history byte for byte.
        EXPECT_EQ(stored, Recent()) << "OK rewrites the history as it was";
        editor.reset();
    }
}

// Show needs exactly one history entry, while delete and copy need at least one. The favourites
// hold a separator, which also counts as a selection. Up is off at the top and Down is off at the
// bottom; Add stays on throughout.
TEST_F(EditLists, ButtonsFollowTheSelections) {
    WriteRecent(Lines({"C:\\a", "C:\\b", "C:\\c"}));
    WriteFavorites(Lines({"c:\\x", "-", "c:\\y"}));
    SetSortType(0);
    Open();
    const struct {
        std::initializer_list<int> history;
        bool show, remove;
    } historyRows[] = {{{}, false, false}, {{1}, true, true}, {{0, 2}, false, true}};
    for (const auto& row : historyRows) {
        SCOPED_TRACE(row.history.size());
        SelectHistory(row.history);
        EXPECT_EQ(row.show, Enabled(kShowHistory));
        EXPECT_EQ(row.remove, Enabled(kDeleteHistory));
        EXPECT_EQ(row.remove, Enabled(kCopy));
    }
    const struct {
        int favorite;
        bool up, down, any;
    } favoriteRows[] = {{-1, false, false, false}, {0, false, true, true}, {1, true, true, true}, {2, true, false, true}};
    for (const auto& row : favoriteRows) {
        SCOPED_TRACE(row.favorite);
        SelectFavorite(row.favorite);
        EXPECT_EQ(row.up, Enabled(kUp));
        EXPECT_EQ(row.down, Enabled(kDown));
        EXPECT_EQ(row.any, Enabled(kShowFavorite));
        EXPECT_EQ(row.any, Enabled(kDeleteFavorite));
        EXPECT_EQ(row.any, Enabled(kSeparator));
        EXPECT_TRUE(Enabled(kAdd));
    }
}

// With sort type 2 the history shows e:\two, d:\new, c:\X. c:\X matches the favourite c:\x apart
// from case, so it is skipped. The other two go above the separator at index 1, in display order,
// which moves the separator to index 3.
TEST_F(EditLists, CopiesAboveTheSelectedFavoriteWhatIsNotThereInAnyCase) {
    WriteRecent(Lines({"C:\\X", "D:\\new", "E:\\two"}));
    WriteFavorites(Lines({"c:\\x", "-"}));
    SetSortType(2);
    Open();
    SelectFavorite(1);
    SelectHistory({0, 1, 2});  // e:\two, d:\new, c:\X
    Click(Dialog(), kCopy);
    EXPECT_EQ((std::vector<std::string>{"c:\\x", "e:\\two", "d:\\new", "-"}), Items(kFavorites));
    EXPECT_EQ(3, SelectedFavorite()) << "the selection stays with its favourite";
    Click(Dialog(), kCopy);
    EXPECT_EQ(4u, Items(kFavorites).size()) << "all there already";
    EXPECT_TRUE(ClickEnds(kOk));
    // Copied entries keep the lower-cased drive of the display, while the history file keeps its
    // capitals.
    EXPECT_EQ(Lines({"c:\\x", "e:\\two", "d:\\new", "-"}), Favorites());
    EXPECT_EQ(Lines({"C:\\X", "D:\\new", "E:\\two"}), Recent());
}

// With no favourite selected, the copy goes to the end, spelt as shown: "c:\new".
TEST_F(EditLists, CopyWithNoFavoriteSelectedAppends) {
    WriteRecent(Lines({"C:\\new"}));
    WriteFavorites(Lines({"c:\\x"}));
    Open();
    SelectHistory({0});
    Click(Dialog(), kCopy);
    EXPECT_TRUE(ClickEnds(kOk));
    EXPECT_EQ(Lines({"c:\\x", "c:\\new"}), Favorites());
}

// Two clicks with index 0 selected put two separators above c:\x; a click with nothing selected
// adds none.
TEST_F(EditLists, SeparatorGoesAboveTheSelectedFavoriteOnly) {
    WriteRecent("");
    WriteFavorites(Lines({"c:\\x", "c:\\y"}));
    Open();
    Click(Dialog(), kSeparator);
    EXPECT_EQ(2u, Items(kFavorites).size()) << "nothing selected: nothing added";
    SelectFavorite(0);
    Click(Dialog(), kSeparator);
    Click(Dialog(), kSeparator);
    EXPECT_TRUE(ClickEnds(kOk));
    EXPECT_EQ(Lines({"-", "-", "c:\\x", "c:\\y"}), Favorites());
}

// a, b, c with index 2 selected. Up gives a, c, b with selection 1. Up gives c, a, b with
// selection 0. Up again stays, being at the top. Down gives a, c, b. Down at index 2 stays, being
// at the bottom.
TEST_F(EditLists, MovesTheSelectedFavoriteUpAndDownWithinTheList) {
    WriteRecent("");
    WriteFavorites(Lines({"a", "b", "c"}));
    Open();
    SelectFavorite(2);
    Click(Dialog(), kUp);
    EXPECT_EQ((std::vector<std::string>{"a", "c", "b"}), Items(kFavorites));
    EXPECT_EQ(1, SelectedFavorite());
    Click(Dialog(), kUp);
    Click(Dialog(), kUp);  // at the top: nothing
    EXPECT_EQ((std::vector<std::string>{"c", "a", "b"}), Items(kFavorites));
    EXPECT_EQ(0, SelectedFavorite());
    Click(Dialog(), kDown);
    SelectFavorite(2);
    Click(Dialog(), kDown);  // at the bottom: nothing
    EXPECT_EQ((std::vector<std::string>{"a", "c", "b"}), Items(kFavorites));
    EXPECT_TRUE(ClickEnds(kOk));
    EXPECT_EQ(Lines({"a", "c", "b"}), Favorites());
}

TEST_F(EditLists, DeletesTheSelectedFavoriteOnYesOnly) {
    WriteRecent("");
    WriteFavorites(Lines({"a", "b"}));
    Open();
    SelectFavorite(0);
    {
        // The same question answered No must leave both favourites.
        CBoxResponder boxes{{kAskDeleteFavorite.text, kAskDeleteFavorite.title, kAskDeleteFavorite.style, IDNO}};
        Click(Dialog(), kDeleteFavorite);
    }
    EXPECT_EQ(2u, Items(kFavorites).size());
    {
        CBoxResponder boxes{kAskDeleteFavorite};
        Click(Dialog(), kDeleteFavorite);
    }
    EXPECT_EQ(std::vector<std::string>{"b"}, Items(kFavorites));
    // After a deletion nothing is selected, so the delete button turns off.
    EXPECT_EQ(LB_ERR, SelectedFavorite());
    EXPECT_FALSE(Enabled(kDeleteFavorite));
    EXPECT_TRUE(ClickEnds(kOk));
    EXPECT_EQ(Lines({"b"}), Favorites());
}

TEST_F(EditLists, ShowsTheWholeEntryInABox) {
    WriteRecent(Lines({"C:\\some\\deep\\folder"}));
    WriteFavorites(Lines({"c:\\favourite\\表示"}));
    Open();
    {
        // The boxes are expected in this order: the history entry with its drive lower-cased, then
        // the favourite exactly as stored.
        CBoxResponder boxes{{"c:\\some\\deep\\folder", "Corvane", MB_OK | MB_ICONINFORMATION, IDOK},
                            {"c:\\favourite\\表示", "Corvane", MB_OK | MB_ICONINFORMATION, IDOK}};
        Click(Dialog(), kShowHistory);
        SelectFavorite(0);
        Click(Dialog(), kShowFavorite);
    }
}

// A deletion, a copy and a separator are made, and then the editor is left without OK. Both files
// must stay byte for byte, including the history's last line, which has no line end.
TEST_F(EditLists, CancelAndCloseBoxAfterChangesWriteNothing) {
    const std::string recent = Lines({"C:\\a", "C:\\b"}) + "C:\\no line end";
    const std::string favorites = Lines({"c:\\x", "c:\\y"});
    for (bool closeBox : {false, true}) {
        SCOPED_TRACE(closeBox ? "close box" : "cancel");
        WriteRecent(recent);
        WriteFavorites(favorites);
        Open();
        SelectHistory({0});
        {
            CBoxResponder boxes{kAskDeleteHistory};
            Click(Dialog(), kDeleteHistory);
        }
        SelectHistory({0});
        Click(Dialog(), kCopy);
        SelectFavorite(0);
        Click(Dialog(), kSeparator);
        if (closeBox) {
            // The close box goes through WM_SYSCOMMAND and must post the quit just as Cancel does.
            SendMessageA(Dialog(), WM_SYSCOMMAND, SC_CLOSE, 0);
            MSG msg;
            EXPECT_TRUE(PeekMessageA(&msg, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE));
        } else {
            EXPECT_TRUE(ClickEnds(kCancel));
        }
        EXPECT_EQ(recent, Recent());
        EXPECT_EQ(favorites, Favorites());
        editor.reset();
    }
}

TEST_F(EditLists, DamagedLinesSurviveOk) {
    WriteRecent(kDamagedLines);
    WriteFavorites(kDamagedLines);
    Open();
    // All eight damaged favourite lines are listed, and OK writes them and the history in the form
    // the fixture expects as saved.
    EXPECT_EQ(8u, Items(kFavorites).size());
    EXPECT_TRUE(ClickEnds(kOk));
    EXPECT_EQ(kDamagedLinesSaved, Recent());
    EXPECT_EQ(kDamagedLinesSaved, Favorites());
}

// The favourites are held with no sharing while the editor opens and saves. The box names that
// file, the list stays empty, and OK leaves the file alone even though entries were copied in. The
// history is still saved without C:\a.
TEST_F(EditLists, UnreadableFileIsNamedAndLeftAloneWhileTheOtherIsSaved) {
    const std::string favorites = Lines({"c:\\x"});
    WriteRecent(Lines({"C:\\a", "D:\\b"}));
    WriteFavorites(favorites);
    {
        CLockedFile held(FavoritesPath(), 0);
        {
            CBoxResponder boxes{UnreadableBox(FavoritesPath())};
            Open();
        }
        EXPECT_TRUE(Items(kFavorites).empty());
        SelectHistory({0, 1});
        Click(Dialog(), kCopy);
        {
            CBoxResponder boxes{kAskDeleteHistory};
            SelectHistory({0});  // c:\a: the history is sorted by name
            Click(Dialog(), kDeleteHistory);
        }
        EXPECT_TRUE(ClickEnds(kOk));
    }
    EXPECT_EQ(favorites, Favorites());
    EXPECT_EQ(Lines({"D:\\b"}), Recent());
}

TEST_F(EditLists, FileOfAnotherEncodingIsNamedAndLeftAloneOnOk) {
    const std::string plain = Lines({"C:\\a"});
    for (bool favorites : {false, true}) {
        for (const ForeignText& text : ForeignTexts({"C:\\b", "C:\\c"})) {
            SCOPED_TRACE(std::string(favorites ? "favourites, " : "history, ") + text.name);
            WriteRecent(favorites ? plain : text.bytes);
            WriteFavorites(favorites ? text.bytes : plain);
            {
                // Only the file of the other encoding is named. OK rewrites the plain file
                // unchanged and leaves the foreign one byte for byte.
                CBoxResponder boxes{UnreadableBox(favorites ? FavoritesPath() : RecentPath())};
                Open();
            }
            EXPECT_TRUE(ClickEnds(kOk));
            EXPECT_EQ(favorites ? plain : text.bytes, Recent());
            EXPECT_EQ(favorites ? text.bytes : plain, Favorites());
            editor.reset();
        }
    }
}

// RecordDir is missing, empty, 253 characters long, or 300 characters long. In each case both
// boxes appear at open, each prefixed with its file name. After OK, no file appears at the root of
// the current drive or at the long path.
TEST_F(EditLists, UnknownRecordDirWritesNothingAnywhere) {
    const ExpectedBox noPlace = {"の置き場所 (RecordDir) が登録されていないか、長すぎます。\nファイルは変更しません。",
                                 "CVNSetup.exe", MB_OK | MB_ICONHAND, IDOK};
    // "C:\" plus 250 characters is 253. Adding "\CVNFavorites.lst" makes the path 270 characters.
    const std::string tooLong = "C:\\" + std::string(250, 'x');  // fits RecordDir, not the favourites path
    const struct {
        const char* name;
        bool stored;
        std::string recordDir;
    } rows[] = {{"missing", false, ""}, {"empty", true, ""}, {"too long", true, tooLong},
                {"longer than read", true, std::string(300, 'x')}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        DeleteTree(HKEY_CURRENT_USER, kListsSettingsKey);
        if (row.stored) StoreValue(HKEY_CURRENT_USER, kListsSettingsKey, "RecordDir", Sz(row.recordDir));
        // Clears the root files a path built from an empty RecordDir would reach, so the checks
        // below see only this row.
        DeleteFileA("\\CVNRecent.lst");
        DeleteFileA("\\CVNFavorites.lst");
        {
            CBoxResponder boxes{{"CVNRecent.lst " + noPlace.text, noPlace.title, noPlace.style, IDOK},
                                {"CVNFavorites.lst " + noPlace.text, noPlace.title, noPlace.style, IDOK}};
            Open();
        }
        // With nothing selected the separator click changes nothing, and OK must still write
        // nowhere.
        SelectFavorite(-1);
        Click(Dialog(), kSeparator);
        EXPECT_TRUE(ClickEnds(kOk));
        EXPECT_FALSE(FileExists("\\CVNRecent.lst"));
        // tooLong has 253 characters, so this takes the whole RecordDir.
        EXPECT_FALSE(FileExists(tooLong.substr(0, 258)));
        EXPECT_FALSE(FileExists("\\CVNFavorites.lst"));
        editor.reset();
    }
}

TEST_F(EditLists, FailedSaveIsNamedAndTheEditorKeepsEveryChange) {
    const std::string favorites = Lines({"c:\\x"});
    WriteRecent(Lines({"C:\\a"}));
    WriteFavorites(favorites);
    Open();
    SelectHistory({0});
    Click(Dialog(), kCopy);
    {
        // FILE_SHARE_READ keeps the editor from writing. The failed OK names the file, keeps the
        // loop running and keeps the copied entry. Once the lock is gone, the second OK saves it.
        CLockedFile readersOnly(FavoritesPath(), FILE_SHARE_READ);
        CBoxResponder boxes{UnwritableBox(FavoritesPath())};
        EXPECT_FALSE(ClickEnds(kOk)) << "the editor stays open";
    }
    EXPECT_EQ(favorites, Favorites());
    EXPECT_EQ((std::vector<std::string>{"c:\\x", "c:\\a"}), Items(kFavorites));
    EXPECT_TRUE(ClickEnds(kOk));
    EXPECT_EQ(Lines({"c:\\x", "c:\\a"}), Favorites());
}

// Neither file is cut short when the drive has no room for the new one: both are named, and the
// editor stays open with every change until there is room.
using EditListsFullDrive = EditLists;
// 200 names of 35 characters plus CRLF make 37 × 200 = 7,400 bytes. All 200 are copied into the
// favourites, giving 201 entries. With the drive full, OK names both files, changes neither, and
// leaves no other file in the folder. After emptying the drive, OK writes favourites of 6 + 7,400
// bytes.
TEST_F(EditListsFullDrive, OkWithoutRoomNamesBothFilesAndLeavesThem) {
    CTmpfsDrive drive;
    ASSERT_TRUE(drive.Ready());
    const std::string folder = drive.Path("lists");
    ASSERT_TRUE(CreateDirectoryA(folder.c_str(), nullptr));
    StoreValue(HKEY_CURRENT_USER, kListsSettingsKey, "RecordDir", Sz(folder));
    std::vector<std::string> folders;
    for (int i = 0; i < 200; ++i) folders.push_back("C:\\a folder with a longer name " + std::to_string(1000 + i));
    const std::string recent = Lines(folders);  // 7 KB, two pages of the disk
    const std::string favorites = Lines({"c:\\x"});
    WriteFileBytes(folder + "\\CVNRecent.lst", recent);
    WriteFileBytes(folder + "\\CVNFavorites.lst", favorites);
    Open();
    // FALSE/TRUE with index -1 selects every entry, and the notification is sent by hand as in
    // SelectHistory.
    SendDlgItemMessageA(Dialog(), kHistory, LB_SETSEL, TRUE, -1);  // every entry
    SendMessageA(Dialog(), WM_COMMAND, MAKEWPARAM(kHistory, LBN_SELCHANGE), reinterpret_cast<LPARAM>(GetDlgItem(Dialog(), kHistory)));
    Click(Dialog(), kCopy);
    ASSERT_TRUE(drive.Fill());
    {
        CBoxResponder boxes{UnwritableBox(folder + "\\CVNRecent.lst"), UnwritableBox(folder + "\\CVNFavorites.lst")};
        EXPECT_FALSE(ClickEnds(kOk));
    }
    EXPECT_EQ(recent, ReadFileBytes(folder + "\\CVNRecent.lst"));
    EXPECT_EQ(favorites, ReadFileBytes(folder + "\\CVNFavorites.lst"));
    // Only the two list files remain: a failed save leaves no other file behind.
    EXPECT_EQ("CVNFavorites.lst CVNRecent.lst", NamesIn(folder));
    drive.Empty();
    EXPECT_TRUE(ClickEnds(kOk));
    EXPECT_EQ(recent, ReadFileBytes(folder + "\\CVNRecent.lst"));
    EXPECT_EQ(201u, Items(kFavorites).size());
    EXPECT_EQ(favorites.size() + recent.size(), ReadFileBytes(folder + "\\CVNFavorites.lst").size());
}

// The browsed folder goes above the selected "C:\" with its drive lower-cased. A second OK at the
// browser's start drive adds nothing, because "C:\" is there already, so the favourite keeps its
// capitals.
TEST_F(EditLists, AddsTheBrowsedFolderLowerCasedAboveTheSelectionAndOnlyOnce) {
    WriteRecent("");
    WriteFavorites(Lines({"C:\\"}));
    // A folder the shell's tree reaches under Wine (it does not find folders below the user's profile).
    const std::string added = "C:\\windows\\system32";
    Open();
    {
        g_browseTo = added;
        // The timer drives ChooseBrowsedFolder every 100 ms until the tree shows the folder.
        CDialogResponder browser(kBrowserTitle, [](HWND box) { SetTimer(box, 1, 100, ChooseBrowsedFolder); });
        SelectFavorite(0);
        Click(Dialog(), kAdd);
        EXPECT_TRUE(browser.Answered());
    }
    {
        // The drive the browser starts at is there already, spelt in capitals.
        CDialogResponder browser(kBrowserTitle, [](HWND box) { PostMessageA(box, WM_COMMAND, IDOK, 0); });
        SelectFavorite(-1);
        Click(Dialog(), kAdd);
        EXPECT_TRUE(browser.Answered());
    }
    std::vector<std::string> items = Items(kFavorites);
    ASSERT_EQ(2u, items.size());
    EXPECT_EQ("c:\\windows\\system32", items[0]);
    EXPECT_EQ("C:\\", items[1]);
    EXPECT_TRUE(ClickEnds(kOk));
    EXPECT_EQ(Lines({items[0], "C:\\"}), Favorites());
}

// Cancel adds nothing. OK without choosing adds the drive of dir with a lower-case letter, e.g.
// "Z:\tmp" gives "z:\".
TEST_F(EditLists, BrowserStartsAtTheDriveOfTheListsAndCancelAddsNothing) {
    WriteRecent("");
    WriteFavorites("");
    Open();
    {
        CDialogResponder browser(kBrowserTitle, [](HWND box) { PostMessageA(box, WM_COMMAND, IDCANCEL, 0); });
        Click(Dialog(), kAdd);
        EXPECT_TRUE(browser.Answered());
    }
    EXPECT_TRUE(Items(kFavorites).empty());
    {
        CDialogResponder browser(kBrowserTitle, [](HWND box) { PostMessageA(box, WM_COMMAND, IDOK, 0); });
        Click(Dialog(), kAdd);
    }
    std::string drive = dir.Path().substr(0, 3);
    drive[0] = static_cast<char>(tolower(drive[0]));
    EXPECT_EQ(std::vector<std::string>{drive}, Items(kFavorites));
}

}  // namespace
