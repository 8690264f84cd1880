// The window base: messages sent while the dialog is made reach the object, a template that cannot be
// made ends the window instead of leaving a loop with nothing to end it, class-wide pointers, nested
// windows.
#include <gtest/gtest.h>

#include <windows.h>

#include <cstring>

#include "common/DialogControls.h"
#include "common/DialogWindow.h"
#include "common/ErrorReport.h"
#include "support/BoxResponder.h"

namespace {

// Template 900 is the owner-drawn dialog whose list box 901 the tests use; 950 is an id with no
// template, for the creation-failure test.
constexpr WORD kOwnerDrawnTemplate = 900;
constexpr WORD kMissingTemplate = 950;

// Records which messages reach the object and when. windowAfterCreate is set only after
// CreateFromTemplate returns, so a WM_MEASUREITEM seen while it is still null came during
// creation.
class COwnerDrawn : public CDialogClass<COwnerDrawn> {
public:
    explicit COwnerDrawn(WORD templateId = kOwnerDrawnTemplate) {
        if (!CreateFromTemplate(GetModuleHandleA(nullptr), templateId, nullptr, DialogProc)) return;
        windowAfterCreate = m_window;
    }
    INT_PTR OnMessage(UINT msg, WPARAM wp, LPARAM lp) override {
        if (msg == WM_INITDIALOG) sawInit = true;
        if (msg == WM_MEASUREITEM) {
            measuredWhileCreating = windowAfterCreate == nullptr;
            // Every item gets a height of 17, which the first test reads back through
            // LB_GETITEMHEIGHT.
            reinterpret_cast<MEASUREITEMSTRUCT*>(lp)->itemHeight = 17;
            windowDuringMeasure = m_window;
            return TRUE;
        }
        // Ends the thread's message loop; the nested-window test closes its window this way
        // through the timer.
        if (msg == WM_CLOSE) {
            PostQuitMessage(0);
            return TRUE;
        }
        return CDialogWindow::OnMessage(msg, wp, lp);
    }
    bool sawInit = false;
    bool measuredWhileCreating = false;
    HWND windowDuringMeasure = nullptr;
    HWND windowAfterCreate = nullptr;
};

TEST(DialogWindow, MessagesOfTheDialogsOwnCreationReachTheObject) {
    COwnerDrawn window;
    ASSERT_TRUE(window.IsCreated());
    EXPECT_TRUE(window.sawInit);
    EXPECT_TRUE(window.measuredWhileCreating) << "WM_MEASUREITEM comes before CreateDialogParamA returns";
    EXPECT_EQ(window.Window(), window.windowDuringMeasure) << "the handle is known from the first message on";
    EXPECT_EQ(17, SendDlgItemMessageA(window.Window(), 901, LB_GETITEMHEIGHT, 0, 0));
}

// CBoxResponder answers the CreateDialogParam error box with IDOK so the test does not hang on it.
// The 2-second bound catches a loop that would wait for a quit.
TEST(DialogWindow, MissingTemplateIsReportedAndEndsTheWindowAtOnce) {
    char expected[244];
    FormatErrorReport(expected, "CreateDialogParam", ERROR_RESOURCE_NAME_NOT_FOUND);
    CBoxResponder boxes{{expected, "CVNSetup.exe", MB_OK | MB_ICONHAND, IDOK}};
    COwnerDrawn* window = new COwnerDrawn(kMissingTemplate);
    EXPECT_FALSE(window->IsCreated());
    DWORD start = GetTickCount();
    RunTopLevelWindow(window);  // returns, and deletes it, instead of waiting for a quit that never comes
    EXPECT_LT(GetTickCount() - start, 2000u);
    // A null Instance after RunTopLevelWindow shows that the failed object was deleted.
    EXPECT_EQ(nullptr, COwnerDrawn::Instance());
}

// Instance names the newest object. Deleting the older one must leave that pointer alone; only
// deleting the object it names clears it.
TEST(DialogWindow, ClassPointerIsClearedOnlyByTheObjectItNames) {
    auto* first = new COwnerDrawn;
    EXPECT_EQ(first, COwnerDrawn::Instance());
    auto* second = new COwnerDrawn;
    EXPECT_EQ(second, COwnerDrawn::Instance());
    delete first;
    EXPECT_EQ(second, COwnerDrawn::Instance()) << "the older object took the newer one's pointer with it";
    delete second;
    EXPECT_EQ(nullptr, COwnerDrawn::Instance());
}

HWND g_opener = nullptr;
HWND g_nested = nullptr;
bool g_openerEnabledInside = true;
// Runs once: the timer is killed first. It records whether the opener was disabled while the
// nested loop ran, then posts WM_CLOSE so that COwnerDrawn quits the loop.
void CALLBACK CloseNested(HWND, UINT, UINT_PTR timer, DWORD) {
    KillTimer(nullptr, timer);
    g_openerEnabledInside = IsWindowEnabled(g_opener) != FALSE;
    PostMessageA(g_nested, WM_CLOSE, 0, 0);
}

TEST(DialogWindow, NestedWindowRunsWithItsOpenerDisabledThenGivesItBack) {
    HWND opener = CreateWindowExA(0, "STATIC", "opener", WS_POPUP | WS_VISIBLE, 0, 0, 50, 50, nullptr, nullptr,
                                  nullptr, nullptr);
    COwnerDrawn nested;
    g_opener = opener;
    g_nested = nested.Window();
    // After 200 ms RunNestedWindow has disabled the opener and entered its loop, so the callback
    // sees the state inside it.
    SetTimer(nullptr, 0, 200, CloseNested);
    RunNestedWindow(opener, nested);
    EXPECT_FALSE(g_openerEnabledInside);
    EXPECT_TRUE(IsWindowEnabled(opener));
    DestroyWindow(opener);
}

// The text is 31 bytes long. An 8-byte buffer must get LB_ERR with only a terminating zero in
// small[0]; a 64-byte buffer gets the whole text and its length.
TEST(DialogControls, ListTextThatDoesNotFitIsRefusedNotCopied) {
    COwnerDrawn window;
    CDialogControls controls(window.Window());
    controls.ListAdd(901, "C:\\Program Files\\Velden\\Corvane");
    char small[8];
    std::memset(small, '#', sizeof small);
    EXPECT_EQ(LB_ERR, controls.ListGetText(901, 0, sizeof small, small));
    EXPECT_STREQ("", small);
    EXPECT_EQ('#', small[1]) << "nothing written past the empty text";
    char whole[64];
    EXPECT_EQ(31, controls.ListGetText(901, 0, sizeof whole, whole));
    EXPECT_STREQ("C:\\Program Files\\Velden\\Corvane", whole);
}

// A missing folder makes CreateFileA return INVALID_HANDLE_VALUE with error 3
// (ERROR_PATH_NOT_FOUND). CheckCall must treat this as a failure and show "CreateFile Error Code
// =3".
TEST(CheckCall, InvalidHandleValueIsAFailure) {
    CBoxResponder boxes{{"CreateFile Error Code =3", "CVNSetup.exe", MB_OK | MB_ICONHAND, IDOK}};
    HANDLE file = CreateFileA("C:\\no such folder\\x.txt", GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr);
    EXPECT_FALSE(CheckCall(file, "CreateFile")) << "INVALID_HANDLE_VALUE";
}

}  // namespace
