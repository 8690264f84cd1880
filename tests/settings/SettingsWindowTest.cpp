// The settings window: its tabs, the remembered tab, OK, Cancel, the close box, the install-time
// settings button, the tray notification, and a page that refuses.
#include "SettingsFixture.h"

#include "settings/PageTable.h"
#include "support/BoxResponder.h"
#include "support/Dialogs.h"

namespace {

// Local copies of the saved-confirmation box and the install-time defaults notice.
const ExpectedBox kSavedBox = {"設定の書き込みが終了しました", "Corvane", MB_OK | MB_ICONINFORMATION, IDOK};
const ExpectedBox kDefaultsBox = {
    "ドライブ・フォルダの（ダブル）クリックでメニュー起動にしました。\n右クリックからメニュー起動をする方法も試してくだ"
    "さい。",
    "Corvane", MB_OK | MB_ICONINFORMATION, IDOK};

// Checks all 14 captions in order, the window title, that a small icon is set, and the tooltip of
// the defaults button 1002.
TEST_F(SettingsFixture, FourteenTabsInOrderWithTheirCaptions) {
    Open();
    const char* const captions[] = {"ドライブ・フォルダからのメニュー起動",
                                    "メニュー表示",
                                    "ドライブメニュー",
                                    "ファイル表示",
                                    "ファイル操作メニュー",
                                    "最近開いたフォルダ",
                                    "お気に入りフォルダ",
                                    "ファイラ等起動",
                                    "Ctrl+Key",
                                    "プレビュー",
                                    "Susie Plug-in",
                                    "ショートカット作成",
                                    "その他",
                                    "特別"};
    ASSERT_EQ(14, SendMessageA(Tab(), TCM_GETITEMCOUNT, 0, 0));
    for (int i = 0; i < 14; ++i) {
        char text[64] = "";
        TCITEMA item = {};
        item.mask = TCIF_TEXT;
        item.pszText = text;
        item.cchTextMax = sizeof text;
        SendMessageA(Tab(), TCM_GETITEMA, i, reinterpret_cast<LPARAM>(&item));
        EXPECT_EQ(captions[i], std::string(text)) << i;
    }
    char title[64] = "";
    GetWindowTextA(Dialog(), title, sizeof title);
    EXPECT_EQ("Corvane の設定", std::string(title));
    // A nonzero handle means a small icon was set on the window.
    EXPECT_NE(0, SendMessageA(Dialog(), WM_GETICON, ICON_SMALL, 0));
    EXPECT_EQ("クリックした後で設定を確認して下さい", TooltipOf(Dialog(), 1002));
}

// The tooltip window and its tools are made once the window has been painted, pages' tools included.
TEST_F(SettingsFixture, TooltipsComeOnceTheWindowIsPainted) {
    // Built without Open, so it is never shown, painted or pumped, and the tooltips must not exist
    // yet.
    window = std::make_unique<CSettingsWindow>(GetModuleHandleA(nullptr));
    EXPECT_EQ(nullptr, window->Tooltips().Window()) << "not while the window is built";
    EXPECT_EQ("", TooltipOf(Dialog(), 1002));
    // Open makes a new window and pumps until its tooltips appear.
    Open();
    ASSERT_NE(nullptr, window->Tooltips().Window());
    // The tooltip window must be owned by the settings window.
    EXPECT_EQ(GetWindow(window->Tooltips().Window(), GW_OWNER), Dialog());
    EXPECT_EQ("クリックした後で設定を確認して下さい", TooltipOf(Dialog(), 1002));
    EXPECT_EQ("クリックして修正します", TooltipOf(PageWindow(kTabCommandKeys), 1111)) << "a page's tool";
}

TEST_F(SettingsFixture, StoredPageOpensWithOnlyThatPageShownOverTheTabArea) {
    const struct {
        RegValue stored;
        int shown;
    } rows[] = {{Missing(), 0}, {Dword(8), 8}, {Dword(13), 13}, {Dword(14), 0}, {Dword(0xFFFFFFFF), 0}, {Sz("8"), 0}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.shown);
        // The key is deleted and not rebuilt, so only CurPage, if any, is present.
        DeleteTree(HKEY_CURRENT_USER, kSettingsKey);
        if (row.stored.exists) StoreValue(HKEY_CURRENT_USER, kSettingsKey, "CurPage", row.stored);
        Open();
        EXPECT_EQ(row.shown, SelectedTab());
        // Exactly one page is visible, the one for the selected tab.
        for (int i = 0; i < 14; ++i) EXPECT_EQ(i == row.shown, IsWindowVisible(PageWindow(i)) != FALSE) << i;
        RECT area, page;
        GetClientRect(Tab(), &area);
        // TCM_ADJUSTRECT with FALSE shrinks the tab control's client rectangle to its display
        // area, which the page must fill exactly.
        SendMessageA(Tab(), TCM_ADJUSTRECT, FALSE, reinterpret_cast<LPARAM>(&area));
        GetWindowRect(PageWindow(row.shown), &page);
        // The page's screen rectangle is mapped into the tab control's coordinates so both
        // rectangles compare in one space.
        MapWindowPoints(nullptr, Tab(), reinterpret_cast<POINT*>(&page), 2);
        EXPECT_EQ(area.left, page.left);
        EXPECT_EQ(area.top, page.top);
        EXPECT_EQ(area.right, page.right);
        EXPECT_EQ(area.bottom, page.bottom);
        window.reset();
    }
}

TEST_F(SettingsFixture, UserTabChangeShowsTheNewPageAndHidesTheOld) {
    Open();
    // VK_RIGHT moves the selection from tab 0 to 1, and the tab control sends TCN_SELCHANGE
    // itself.
    PostMessageA(Tab(), WM_KEYDOWN, VK_RIGHT, 0);  // the tab control notifies its window itself
    Pump();
    EXPECT_EQ(1, SelectedTab());
    EXPECT_EQ(1, window->Tabs().Current());
    EXPECT_TRUE(IsWindowVisible(PageWindow(1)));
    EXPECT_FALSE(IsWindowVisible(PageWindow(0)));
}

TEST_F(SettingsFixture, CancelRemembersTheTabAndSavesNothingElse) {
    Open();
    window->Tabs().SelectPage(8);
    CBoxResponder none;
    // 1001 is Cancel, which writes only CurPage.
    EXPECT_TRUE(PressAndRunLoop(1001));
    EXPECT_EQ(Dword(8), Setting("CurPage"));
    EXPECT_EQ(Missing(), Setting("StartType"));
    window.reset();
    Open();
    EXPECT_EQ(8, SelectedTab()) << "reopened on the tab it was cancelled on";
}

TEST_F(SettingsFixture, CloseBoxEndsWithoutWritingEvenTheTab) {
    // A stored 3 must survive selecting tab 8 and closing with the close box.
    StoreValue(HKEY_CURRENT_USER, kSettingsKey, "CurPage", Dword(3));
    Open();
    window->Tabs().SelectPage(8);
    CBoxResponder none;
    EXPECT_TRUE(CloseBoxAndRunLoop());
    EXPECT_EQ(Dword(3), Setting("CurPage"));
    EXPECT_EQ(Missing(), Setting("StartType"));
}

TEST_F(SettingsFixture, OkSavesEveryPageConfirmsAndRemembersTheTab) {
    Open();
    window->Tabs().SelectPage(5);
    ExpectedBox saved = kSavedBox;
    // The window is hidden for as long as the confirmation is shown.
    saved.whileShown = [this] { EXPECT_FALSE(IsWindowVisible(Dialog())) << "hidden behind the confirmation"; };
    CBoxResponder boxes{saved};
    EXPECT_TRUE(PressAndRunLoop(1000));
    EXPECT_EQ(Dword(5), Setting("CurPage"));
    // With nothing stored, OK writes each page's current values, so defaults such as StartType 0
    // appear.
    EXPECT_EQ(Dword(0), Setting("StartType"));
    EXPECT_EQ(Dword(0), Setting("OpenBottom"));
    EXPECT_EQ(Dword(1), Setting("OpenPush"));
    EXPECT_EQ(Dword(123), Setting("OpenKey"));
}

// Stands in for the tray resident: a window of this thread that records the change notification.
UINT g_notified = 0;
// Receives the notification's wParam so the test can check its value.
WPARAM g_notifiedWith = 0;
LRESULT CALLBACK TrayProc(HWND w, UINT msg, WPARAM wp, LPARAM lp) {
    if (msg == WM_USER + 2) {
        ++g_notified;
        g_notifiedWith = wp;
        return 0;
    }
    return DefWindowProcA(w, msg, wp, lp);
}

TEST_F(SettingsFixture, OkTellsTheTrayThatTheSettingsChanged) {
    WNDCLASSA cls = {};
    cls.lpfnWndProc = TrayProc;
    cls.hInstance = GetModuleHandleA(nullptr);
    cls.lpszClassName = "TestTray";
    RegisterClassA(&cls);
    HWND tray = CreateWindowExA(0, "TestTray", "", WS_POPUP, 0, 0, 1, 1, nullptr, nullptr, cls.hInstance, nullptr);
    StoreValue(HKEY_CURRENT_USER, kSettingsKey, "CVNTrayHandle",
               Dword(static_cast<DWORD>(reinterpret_cast<UINT_PTR>(tray))));
    g_notified = 0;
    Open();
    CBoxResponder boxes{kSavedBox};
    EXPECT_TRUE(PressAndRunLoop(1000));
    EXPECT_EQ(1u, g_notified);
    EXPECT_EQ(10u, g_notifiedWith);
    DestroyWindow(tray);
}

// Without the key nothing can be saved: the user is told so instead of being told it was saved, and
// the window stays open with the edits.
TEST_F(SettingsFixture, OkWithoutAnySettingsKeyTellsTheUserNothingWasWritten) {
    // The key SetUp made is removed; code 2 in the message is the Win32 ERROR_FILE_NOT_FOUND from
    // opening it.
    DeleteTree(HKEY_CURRENT_USER, kSettingsKey);
    Open();
    CBoxResponder boxes{{"設定を書き込めませんでした。\nRegOpenKeyEx Error Code =2", "CVNSetup.exe",
                         MB_OK | MB_ICONHAND, IDOK}};
    EXPECT_FALSE(window->Apply(true));
    EXPECT_TRUE(IsWindowVisible(Dialog()));
    EXPECT_FALSE(KeyExists(HKEY_CURRENT_USER, kSettingsKey)) << "saving does not create the key";
}

// A page that refuses OK, standing where the last tab is.
class CRefusingPage : public CSettingsPage {
public:
    // The page gets a tab with an empty dialog procedure; Validate shows a box and refuses.
    explicit CRefusingPage(const PageArgs& args) { InsertTabAndCreate(args, EmptyDialogProcForTest); }
    bool Validate() override {
        MessageBoxA(nullptr, "refused", "Corvane", MB_OK);
        return false;
    }
    static INT_PTR CALLBACK EmptyDialogProcForTest(HWND, UINT, WPARAM, LPARAM) { return FALSE; }
};

TEST_F(SettingsFixture, PageThatRefusesKeepsTheWindowOpenAndWritesNothing) {
    // A copy of the real page table in which only the last slot's factory is replaced.
    PageDefinition pages[14];
    std::copy(std::begin(kSettingsPages), std::end(kSettingsPages), pages);
    pages[13].create = [](const PageArgs& args) -> CSettingsPage* { return new CRefusingPage(args); };
    Open(pages);
    CBoxResponder boxes{{"refused", "Corvane", MB_OK, IDOK}};
    EXPECT_FALSE(window->Apply(true));
    EXPECT_TRUE(IsWindowVisible(Dialog()));
    // Every page is validated before any page writes, so a refusal at the last tab leaves nothing
    // saved.
    EXPECT_EQ(Missing(), Setting("StartType")) << "not even the pages before it";
    EXPECT_EQ(Missing(), Setting("CurPage"));
}

TEST_F(SettingsFixture, InstallTimeSettingsChangeControlsButWriteNothing) {
    StoreValue(HKEY_CURRENT_USER, kSettingsKey, "OpenBottom", Dword(1));
    StoreValue(HKEY_CURRENT_USER, kSettingsKey, "OpenKey", Dword(VK_SHIFT));
    Open();
    HWND page = PageWindow(0);
    // 1012 on the first page shows the stored OpenBottom of 1 as checked.
    EXPECT_TRUE(IsCheckedBox(page, 1012));
    CBoxResponder boxes{kDefaultsBox};
    // The defaults button resets the first page's controls but writes neither the settings nor the
    // shell classes.
    Click(Dialog(), 1002);
    EXPECT_FALSE(IsCheckedBox(page, 1012));
    EXPECT_EQ(2, SendDlgItemMessageA(page, 1010, CB_GETCURSEL, 0, 0));
    EXPECT_EQ(3, SendDlgItemMessageA(page, 1018, CB_GETCURSEL, 0, 0)) << "F12";
    EXPECT_EQ(Dword(1), Setting("OpenBottom"));
    EXPECT_EQ(Dword(VK_SHIFT), Setting("OpenKey"));
    // ResetShellClasses left Drive\shell with no default value, and it must still have none.
    EXPECT_EQ(Missing(), ReadValue(HKEY_CLASSES_ROOT, "Drive\\shell", nullptr));
    EXPECT_FALSE(KeyExists(HKEY_CLASSES_ROOT, "Drive\\shell\\Corvane"));
}

TEST_F(SettingsFixture, RecentListLivesInTheRecordDirectory) {
    Open();
    // Without RecordDir there is no list path at all (as for the editor and "notexist"): the page's
    // buttons then tell the user so instead of reaching \CVNRecent.lst at the root of the current drive.
    EXPECT_STREQ("", window->Tabs().RecentListPath()) << "no RecordDir";
    // The window is dropped so the next Open reads the RecordDir stored after it.
    window.reset();
    StoreValue(HKEY_CURRENT_USER, kSettingsKey, "RecordDir", Sz("C:\\users\\表示\\Velden"));
    Open();
    EXPECT_STREQ("C:\\users\\表示\\Velden\\CVNRecent.lst", window->Tabs().RecentListPath());
}

}  // namespace
