// CDialogControls on real controls, the window loop, and the progress dialog.
#include <gtest/gtest.h>

#include <windows.h>
#include <commctrl.h>

#include "AppIds.h"
#include "ProgressDialogIds.h"
#include "common/DialogControls.h"
#include "common/ProgressDialog.h"
#include "common/WindowLoop.h"
#include "support/BoxResponder.h"
#include "support/Dialogs.h"

namespace {

// A popup with a group frame (id 200) and four radio buttons 201 to 204, plus a check box 210.
class RadioFixture : public testing::Test {
protected:
    // The frame and its buttons are made in id order, which the radio calls rely on: index i
    // addresses button 200 + 1 + i, so index 2 is 203.
    void SetUp() override {
        m_parent = CreateWindowExA(0, "STATIC", "", WS_POPUP, 0, 0, 200, 200, nullptr, nullptr, nullptr, nullptr);
        Make("BUTTON", BS_GROUPBOX, 200);
        for (int id = 201; id <= 204; ++id) Make("BUTTON", BS_AUTORADIOBUTTON, id);
        Make("BUTTON", BS_AUTO3STATE, 210);
        controls.Attach(m_parent);
    }
    void TearDown() override { DestroyWindow(m_parent); }
    void Make(const char* cls, DWORD style, int id) {
        CreateWindowExA(0, cls, "", WS_CHILD | style, 0, 0, 10, 10, m_parent,
                        reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), nullptr, nullptr);
    }
    bool Checked(int id) { return IsDlgButtonChecked(m_parent, id) == BST_CHECKED; }
    HWND m_parent = nullptr;
    CDialogControls controls;
};

TEST_F(RadioFixture, SetRadioChecksOneButtonAndOutOfRangeClearsAll) {
    controls.SetRadio(200, 4, 2);
    EXPECT_TRUE(Checked(203));
    EXPECT_EQ(2, controls.GetRadio(200, 4));
    for (int index : {-1, 4}) {
        SCOPED_TRACE(index);
        controls.SetRadio(200, 4, 1);
        // Both -1 and 4 lie outside 0 to 3, and each clears the button checked just before.
        controls.SetRadio(200, 4, index);
        for (int id = 201; id <= 204; ++id) EXPECT_FALSE(Checked(id)) << id;
        EXPECT_EQ(-1, controls.GetRadio(200, 4)) << "no checked button";
    }
    controls.SetRadio(200, 4, 0);
    EXPECT_EQ(-1, controls.GetRadio(200, 0)) << "n below 1";
}

TEST_F(RadioFixture, IsCheckedOnlyForCheckedStateAndEnableRangeCoversFrameAndButtons) {
    // An indeterminate state is not counted as checked.
    SendDlgItemMessageA(m_parent, 210, BM_SETCHECK, BST_INDETERMINATE, 0);
    EXPECT_FALSE(controls.IsChecked(210));
    controls.SetCheck(210, true);
    EXPECT_TRUE(controls.IsChecked(210));
    // The range starts at the frame 200 and takes the four buttons after it, up to 204, but not
    // the check box 210.
    controls.EnableRange(200, 4, false);
    for (int id = 200; id <= 204; ++id) EXPECT_FALSE(controls.IsEnabled(id)) << id;
    EXPECT_TRUE(controls.IsEnabled(210));
}

// Enabling and disabling behave the same before and after the window is shown: the control hears of it
// (a combo box passes it on to its list), and a shown window's focused control gives up the focus.
TEST_F(RadioFixture, EnableTellsTheControlBeforeAndAfterTheWindowIsShown) {
    Make("COMBOBOX", CBS_DROPDOWNLIST | WS_VISIBLE, 220);
    Make("EDIT", WS_VISIBLE | WS_TABSTOP, 221);
    COMBOBOXINFO info = {};
    info.cbSize = sizeof info;
    ASSERT_TRUE(GetComboBoxInfo(GetDlgItem(m_parent, 220), &info));
    // The same checks run before and after the parent is shown.
    for (bool shown : {false, true}) {
        SCOPED_TRACE(shown ? "shown" : "not shown yet");
        if (shown) ShowWindow(m_parent, SW_SHOW);
        controls.Enable(220, false);
        EXPECT_FALSE(controls.IsEnabled(220));
        EXPECT_FALSE(IsWindowEnabled(info.hwndList)) << "the combo box's list";
        controls.Enable(220, true);
        EXPECT_TRUE(controls.IsEnabled(220));
        EXPECT_TRUE(IsWindowEnabled(info.hwndList));
    }
    SetFocus(GetDlgItem(m_parent, 221));
    ASSERT_EQ(GetDlgItem(m_parent, 221), GetFocus());
    controls.Enable(221, false);
    EXPECT_NE(GetDlgItem(m_parent, 221), GetFocus()) << "a disabled control keeps no focus";
}

// Controls are remembered by id; one destroyed and made again, or never there, is looked up afresh.
TEST_F(RadioFixture, ControlsMadeAgainAreFoundAgain) {
    // The first lookup remembers the handle for 210.
    HWND first = controls.Item(210);
    ASSERT_EQ(GetDlgItem(m_parent, 210), first);
    controls.SetCheck(210, true);
    DestroyWindow(first);
    // After DestroyWindow, Item gives null rather than the dead handle.
    EXPECT_EQ(nullptr, controls.Item(210));
    EXPECT_FALSE(controls.IsChecked(210)) << "no control, no answer";
    Make("BUTTON", BS_AUTOCHECKBOX, 210);
    EXPECT_EQ(GetDlgItem(m_parent, 210), controls.Item(210));
    controls.SetCheck(210, true);
    EXPECT_TRUE(Checked(210));
    HWND radio = controls.Item(201);
    // Once the id has changed, the old id finds nothing and the new id finds the same window.
    SetWindowLongPtrA(radio, GWLP_ID, 211);  // a control whose id changed
    EXPECT_EQ(nullptr, controls.Item(201));
    EXPECT_EQ(radio, controls.Item(211));
}

TEST(RunWindowLoop, ShowsTheWindowAndReturnsOnTheQuitMessage) {
    HWND window = CreateWindowExA(0, "STATIC", "loop", WS_POPUP, 0, 0, 50, 50, nullptr, nullptr, nullptr, nullptr);
    // The quit message is posted before the loop starts, so the loop ends at once, having shown
    // the window first.
    PostQuitMessage(0);
    RunWindowLoop(window);
    EXPECT_TRUE(IsWindowVisible(window));
    DestroyWindow(window);
}

TEST(RunWindowLoop, TabDoesNotMoveTheFocus) {
    // The parent has the system dialog class and two tab stops, so a loop that handled dialog keys
    // would move the focus to the second button.
    HWND window = CreateWindowExA(0, "#32770", "loop", WS_POPUP, 0, 0, 200, 100, nullptr, nullptr, nullptr, nullptr);
    HWND first = CreateWindowExA(0, "BUTTON", "1", WS_CHILD | WS_VISIBLE | WS_TABSTOP, 0, 0, 50, 20, window,
                                 reinterpret_cast<HMENU>(1), nullptr, nullptr);
    CreateWindowExA(0, "BUTTON", "2", WS_CHILD | WS_VISIBLE | WS_TABSTOP, 60, 0, 50, 20, window,
                    reinterpret_cast<HMENU>(2), nullptr, nullptr);
    ShowWindow(window, SW_SHOW);
    SetFocus(first);
    PostMessageA(first, WM_KEYDOWN, VK_TAB, 0);
    PostMessageA(first, WM_KEYUP, VK_TAB, 0);
    // Posted after the key messages, the quit message ends the loop only once they have been
    // handled.
    PostQuitMessage(0);
    RunWindowLoop(window);
    EXPECT_EQ(first, GetFocus());
    DestroyWindow(window);
}

TEST(CProgressDialog, ShowsTitleRangeAndPosition) {
    CBoxResponder none;
    HWND window;
    {
        // The dialog is shown on construction and its window is gone once progress leaves scope,
        // as the last check shows.
        CProgressDialog progress(GetModuleHandleA(nullptr), "新規インストール");
        window = progress.Window();
        ASSERT_NE(nullptr, window);
        EXPECT_TRUE(IsWindowVisible(window));
        char title[64] = "";
        GetWindowTextA(window, title, sizeof title);
        EXPECT_EQ("新規インストール", std::string(title));
        HWND bar = GetDlgItem(window, IDC_PROGRESS_BAR);
        // PBM_GETRANGE with TRUE gives the low limit and with FALSE the high one, so the range is
        // 0 to 100.
        EXPECT_EQ(0, SendMessageA(bar, PBM_GETRANGE, TRUE, 0));
        EXPECT_EQ(100, SendMessageA(bar, PBM_GETRANGE, FALSE, 0));
        EXPECT_EQ(0, SendMessageA(bar, PBM_GETPOS, 0, 0));
        progress.SetPosition(30);
        EXPECT_EQ(30, SendMessageA(bar, PBM_GETPOS, 0, 0));
        EXPECT_NE(0, SendMessageA(window, WM_GETICON, ICON_SMALL, 0)) << "icon 101 as the small icon";
    }
    EXPECT_FALSE(IsWindow(window));
}

}  // namespace
