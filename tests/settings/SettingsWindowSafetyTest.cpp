// The settings window against what users and machines really do: clicks queued behind a long save, a
// tray that no longer answers, settings that cannot be read or written.
#include "SettingsFixture.h"

#include "support/BoxResponder.h"
#include "support/Dialogs.h"

namespace {

// A tray resident of this thread that counts the change notifications it gets.
int g_notices = 0;
// Counts each WM_USER + 2 it gets; every message still goes on to default handling.
LRESULT CALLBACK CountingTrayProc(HWND w, UINT msg, WPARAM wp, LPARAM lp) {
    if (msg == WM_USER + 2) ++g_notices;
    return DefWindowProcA(w, msg, wp, lp);
}

// Adds a tray window whose handle is stored in the settings key, so OK has someone to notify.
class SettingsWindowSafety : public SettingsFixture {
protected:
    void TearDown() override {
        // The tray is destroyed before the base teardown drops the window and deletes the key.
        if (m_tray != nullptr) DestroyWindow(m_tray);
        SettingsFixture::TearDown();
    }
    void RecordTray(HWND tray) {
        // The handle is stored truncated to a DWORD under CVNTrayHandle, which is where the window
        // looks for the tray.
        StoreValue(HKEY_CURRENT_USER, kSettingsKey, "CVNTrayHandle",
                   Dword(static_cast<DWORD>(reinterpret_cast<UINT_PTR>(tray))));
    }
    void StartCountingTray() {
        WNDCLASSA cls = {};
        cls.lpfnWndProc = CountingTrayProc;
        cls.hInstance = GetModuleHandleA(nullptr);
        cls.lpszClassName = "CountingTray";
        RegisterClassA(&cls);
        m_tray = CreateWindowExA(0, "CountingTray", "", WS_POPUP, 0, 0, 1, 1, nullptr, nullptr, cls.hInstance, nullptr);
        RecordTray(m_tray);
        // Zeroed after the tray exists, so each test counts only its own notifications.
        g_notices = 0;
    }
    void Post(UINT msg, WPARAM wp) { PostMessageA(Dialog(), msg, wp, 0); }
    static WPARAM Clicked(int id) { return MAKEWPARAM(id, BN_CLICKED); }

    HWND m_tray = nullptr;
};

TEST_F(SettingsWindowSafety, ClicksQueuedBehindOkSaveOnceAndConfirmOnce) {
    StartCountingTray();
    Open();
    // The posted click waits in the queue and is only handled once the pressed OK's save is
    // running.
    Post(WM_COMMAND, Clicked(1000));  // a double click on OK
    CBoxResponder boxes{kSettingsSavedBox};    // a second confirmation would be an unexpected box
    EXPECT_TRUE(PressAndRunLoop(1000));
    // Two saves would show two boxes and send two notices; exactly one of each is allowed.
    EXPECT_EQ(1, g_notices) << "saved once";
}

TEST_F(SettingsWindowSafety, OkQueuedAfterCancelOrCloseSavesNothing) {
    for (bool closeBox : {false, true}) {
        SCOPED_TRACE(closeBox ? "close box" : "Cancel");
        // Each round rebuilds the key with only Version, so CurPage from the Cancel round cannot
        // carry into the close-box round.
        DeleteTree(HKEY_CURRENT_USER, kSettingsKey);
        StoreValue(HKEY_CURRENT_USER, kSettingsKey, "Version", Sz("1.91"));
        Open();
        CBoxResponder none;
        if (closeBox) {
            Post(WM_SYSCOMMAND, SC_CLOSE);
            EXPECT_TRUE(PressAndRunLoop(1000));
        } else {
            Post(WM_COMMAND, Clicked(1001));
            EXPECT_TRUE(PressAndRunLoop(1000));
        }
        EXPECT_EQ(Missing(), Setting("StartType")) << "the queued OK saved";
        // Cancel writes CurPage as the open tab, 0, while the close box writes nothing at all.
        EXPECT_EQ(closeBox ? Missing() : Dword(0), Setting("CurPage"));
        window.reset();
    }
}

TEST_F(SettingsWindowSafety, OkWhileTheDefaultsNoticeIsUpIsIgnored) {
    Open();
    ExpectedBox notice = kStartTypeDefaultsNotice;
    // Runs while the defaults notice is up: the window must be disabled, and an OK posted and
    // pumped then must not save.
    notice.whileShown = [this] {
        EXPECT_FALSE(IsWindowEnabled(Dialog())) << "the notice belongs to the window";
        Post(WM_COMMAND, Clicked(1000));
        Pump();
    };
    CBoxResponder boxes{notice};
    // 1002 is the install-time defaults button, which brings up the notice.
    Click(Dialog(), 1002);
    Pump();
    EXPECT_EQ(Missing(), Setting("StartType")) << "OK saved inside the notice";
    EXPECT_TRUE(IsWindowVisible(Dialog()));
    EXPECT_TRUE(IsWindowEnabled(Dialog()));
}

// A window whose thread has stopped taking messages, as a hung tray resident's would be.
struct HungWindow {
    // Manual-reset events, created during member initialisation before the constructor starts the
    // thread.
    HANDLE ready = CreateEventA(nullptr, TRUE, FALSE, nullptr);
    HANDLE release = CreateEventA(nullptr, TRUE, FALSE, nullptr);
    HWND window = nullptr;
    HANDLE thread = nullptr;
    static DWORD WINAPI Run(void* p) {
        HungWindow* self = static_cast<HungWindow*>(p);
        self->window = CreateWindowExA(0, "STATIC", "hung", WS_POPUP, 0, 0, 1, 1, nullptr, nullptr, nullptr, nullptr);
        SetEvent(self->ready);
        // The thread blocks without pumping, so anything sent to its window is never answered
        // until release.
        WaitForSingleObject(self->release, INFINITE);  // no message is ever taken
        DestroyWindow(self->window);
        return 0;
    }
    HungWindow() {
        thread = CreateThread(nullptr, 0, Run, this, 0, nullptr);
        // Waits at most 5 seconds; if creation never signals, window stays null and the test's
        // ASSERT stops it.
        WaitForSingleObject(ready, 5000);
    }
    ~HungWindow() {
        // Releasing first lets the thread destroy its own window, as DestroyWindow must run on the
        // window's thread.
        SetEvent(release);
        WaitForSingleObject(thread, 5000);
        CloseHandle(thread);
        CloseHandle(ready);
        CloseHandle(release);
    }
};

TEST_F(SettingsWindowSafety, HungTrayDelaysOkByAtMostItsTimeout) {
    HungWindow hung;
    ASSERT_NE(nullptr, hung.window);
    RecordTray(hung.window);
    Open();
    CBoxResponder boxes{kSettingsSavedBox};
    DWORD start = GetTickCount();
    // OK must finish within 4 seconds although the tray never answers, and must still save.
    EXPECT_TRUE(PressAndRunLoop(1000));
    DWORD elapsed = GetTickCount() - start;
    EXPECT_LT(elapsed, 4000u) << "OK waited for the hung tray";
    EXPECT_EQ(Dword(0), Setting("StartType")) << "saved all the same";
}

TEST_F(SettingsWindowSafety, StaleTrayHandleIsSkipped) {
    // The handle of an already destroyed window, stored as the tray's.
    HWND gone = CreateWindowExA(0, "STATIC", "", WS_POPUP, 0, 0, 1, 1, nullptr, nullptr, nullptr, nullptr);
    DestroyWindow(gone);
    RecordTray(gone);
    Open();
    CBoxResponder boxes{kSettingsSavedBox};
    EXPECT_TRUE(PressAndRunLoop(1000));
    EXPECT_EQ(Dword(0), Setting("StartType"));
}

// The key exists but may not be read: the pages show defaults, which must not replace the user's values.
TEST_F(SettingsWindowSafety, UnreadableSettingsAreNotOverwrittenAndTheUserIsTold) {
    // Stored before access is narrowed, so the values can be compared after the block.
    StoreValue(HKEY_CURRENT_USER, kSettingsKey, "OpenBottom", Dword(1));
    StoreValue(HKEY_CURRENT_USER, kSettingsKey, "OpenKey", Dword(VK_SHIFT));
    {
        // Inside this block the key grants only KEY_SET_VALUE, so the pages cannot read what is
        // stored and show defaults instead.
        CDeniedKey writeOnly(HKEY_CURRENT_USER, kSettingsKey, KEY_SET_VALUE);
        Open();
        CBoxResponder boxes{{"設定を読み込めなかったため、設定は書き込みませんでした。\n"
                             "HKEY_CURRENT_USER\\Software\\Velden\\Corvane の権限を確認してください。",
                             "CVNSetup.exe", MB_OK | MB_ICONHAND, IDOK}};
        // Apply is called directly instead of through the loop; false means nothing was written
        // and the window stays open.
        EXPECT_FALSE(window->Apply(true));
        EXPECT_TRUE(IsWindowVisible(Dialog()));
        // The window goes while the key is still restricted, so no later write can use it.
        window.reset();
    }
    EXPECT_EQ(Dword(1), Setting("OpenBottom"));
    EXPECT_EQ(Dword(VK_SHIFT), Setting("OpenKey"));
    EXPECT_EQ(Missing(), Setting("StartType"));
}

TEST_F(SettingsWindowSafety, SettingsThatCannotBeWrittenAreReportedNotConfirmed) {
    StoreValue(HKEY_CURRENT_USER, kSettingsKey, "OpenBottom", Dword(1));
    {
        CDeniedKey readOnly(HKEY_CURRENT_USER, kSettingsKey, KEY_READ);
        Open();
        // Code 5 is the Win32 ERROR_ACCESS_DENIED from opening the read-only key for writing.
        CBoxResponder boxes{{"設定を書き込めませんでした。\nRegOpenKeyEx Error Code =5", "CVNSetup.exe",
                             MB_OK | MB_ICONHAND, IDOK}};
        EXPECT_FALSE(window->Apply(true));
        window.reset();
    }
    EXPECT_EQ(Dword(1), Setting("OpenBottom"));
    EXPECT_EQ(Missing(), Setting("StartType"));
}

}  // namespace
