// The special page: the multi-user switch and the NT 4.0 rule that takes it away, the shutdown switch,
// the defaults and what OK writes.
#include "SettingsFixture.h"

#include "settings/PageTable.h"
#include "support/BoxResponder.h"
#include "support/Dialogs.h"

namespace {

// Dialog control ids on the special page. Each is passed with Page() as the parent to the checkbox
// and enabled-state helpers.
enum { kMultiUser = 1170, kMultiUserNote = 1171, kEndOnShutdown = 1172, kShutdownNote = 1173 };

class SpecialPageTest : public SettingsFixture {
protected:
    HWND Page() const { return PageWindow(kTabSpecial); }
    // Seeds both settings in the user's settings key before Open(), so the page reads them when it
    // is created. "QES" is the value behind the shutdown switch, as ExpectShownAndSaved checks
    // after saving.
    void StoreBoth(DWORD multiUser, DWORD endOnShutdown) {
        StoreValue(HKEY_CURRENT_USER, kSettingsKey, "MultiUser", Dword(multiUser));
        StoreValue(HKEY_CURRENT_USER, kSettingsKey, "QES", Dword(endOnShutdown));
    }
    // Arms a responder for the saved-notice box, then presses OK and runs the message loop; the
    // result is whatever PressAndRunLoop reports.
    bool SaveWithOk() {
        CBoxResponder boxes{kSettingsSavedBox};
        return PressAndRunLoop(1000);
    }
    // Both stored as on: the shutdown switch is shown and saved as stored; the multi-user switch only
    // where it is available, else it is shown clear and greyed and saved as off.
    void ExpectShownAndSaved(bool available) {
        EXPECT_EQ(available, IsCheckedBox(Page(), kMultiUser));
        EXPECT_EQ(available, IsEnabledControl(Page(), kMultiUser));
        EXPECT_EQ(available, IsEnabledControl(Page(), kMultiUserNote));
        EXPECT_TRUE(IsEnabledControl(Page(), kEndOnShutdown));
        EXPECT_TRUE(IsCheckedBox(Page(), kEndOnShutdown));
        EXPECT_TRUE(SaveWithOk());
        EXPECT_EQ(Dword(available), Setting("MultiUser"));
        EXPECT_EQ(Dword(1), Setting("QES"));
    }
    // Shared path for every platform that offers the multi-user switch: both values are stored as
    // 1, and both must come back checked, enabled and saved as 1.
    void ExpectAvailable() {
        StoreBoth(1, 1);
        Open();
        ExpectShownAndSaved(true);
    }
};

// The four fixtures add nothing to SpecialPageTest. Only their names differ.
class SpecialPageOnWin98 : public SpecialPageTest {};
class SpecialPageOnWin95 : public SpecialPageTest {};
class SpecialPageOnNt4 : public SpecialPageTest {};
class SpecialPageOnWin2k : public SpecialPageTest {};

TEST_F(SpecialPageOnWin98, NothingStoredLeavesBothClearAndSavesThem) {
    Open();
    EXPECT_FALSE(IsCheckedBox(Page(), kMultiUser));
    EXPECT_FALSE(IsCheckedBox(Page(), kEndOnShutdown));
    EXPECT_TRUE(SaveWithOk());
    EXPECT_EQ(Dword(0), Setting("MultiUser"));
    EXPECT_EQ(Dword(0), Setting("QES"));
}

TEST_F(SpecialPageOnWin95, AvailableWhateverTheRights) {
    // The denied shell key stays in force for the whole test, yet the switch is still offered and
    // saved.
    CDeniedKey denied(HKEY_CLASSES_ROOT, "Directory\\shell");
    ExpectAvailable();
}

TEST_F(SpecialPageOnWin2k, AvailableWhateverTheRights) {
    CDeniedKey denied(HKEY_CLASSES_ROOT, "Drive\\shell");
    ExpectAvailable();
}

TEST_F(SpecialPageOnNt4, AvailableToAUserWhoMayWriteTheShellKeys) { ExpectAvailable(); }

TEST_F(SpecialPageOnNt4, WithoutRightsToAShellKeyMultiUserIsTakenAwayAndSavedOff) {
    // Each shell key is denied on its own, so losing rights to either one is enough to take the
    // switch away.
    for (const char* shell : {"Directory\\shell", "Drive\\shell"}) {
        SCOPED_TRACE(shell);
        StoreBoth(1, 1);
        {
            // The denial lasts only while the page opens. The switch is still shown and saved as
            // off afterwards, so availability is decided at open and kept until the window closes.
            CDeniedKey denied(HKEY_CLASSES_ROOT, shell);
            Open();
        }
        ExpectShownAndSaved(false);
        // Closing the window makes the next Open() build a fresh page that reads the values stored
        // again by StoreBoth.
        window.reset();
    }
}

TEST_F(SpecialPageOnWin98, DefaultsClearBothButWriteNothing) {
    StoreBoth(1, 1);
    Open();
    // ResetAllPages raises the start-type page's defaults notice, which must be answered or the
    // call would block.
    CBoxResponder boxes{kStartTypeDefaultsNotice};
    window->ResetAllPages();
    EXPECT_FALSE(IsCheckedBox(Page(), kMultiUser));
    EXPECT_FALSE(IsCheckedBox(Page(), kEndOnShutdown));
    EXPECT_TRUE(IsEnabledControl(Page(), kMultiUser));
    // Defaults only change the controls: the stored 1s stay until OK is pressed.
    EXPECT_EQ(Dword(1), Setting("MultiUser"));
    EXPECT_EQ(Dword(1), Setting("QES"));
}

TEST_F(SpecialPageOnWin98, NotesAreDarkRed) {
    Open();
    EXPECT_EQ(RGB(128, 0, 0), LabelTextColor(Page(), kMultiUserNote));
    EXPECT_EQ(RGB(128, 0, 0), LabelTextColor(Page(), kShutdownNote));
}

}  // namespace
