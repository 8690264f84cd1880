// The Other page: its six switches per Windows kind, the click label, the defaults and what OK and the
// install's seed write (with the special page's two values).
#include "PageValues.h"
#include "SettingsFixture.h"

#include "settings/PageTable.h"
#include "support/BoxResponder.h"
#include "support/Dialogs.h"

namespace {

// Ids run on from 1160. kGroup through kScrollBar (1162 to 1164) are the controls that an older
// shell greys together.
enum {
    kClosePrevious = 1160,
    kTooltips,
    kGroup,
    kDropWithoutKey,
    kScrollBar,
    kSingleClick,
    kAddContext,
    kReport,
    kReportNote,
    kReadMeNote
};
// Parallel to kBoxes: entry i names the registry value shown by box kBoxes[i]. kGroup has no value
// of its own.
const char* const kNames[6] = {"OrgClose", "ToolTipOn", "DDNokey", "MenuScb", "SFolSingle", "AddContext"};
const int kBoxes[6] = {kClosePrevious, kTooltips, kDropWithoutKey, kScrollBar, kSingleClick, kAddContext};
// Text of kSingleClick while it is checked; kDoubleLabel is shown once it is unchecked.
const char kSingleLabel[] = "サブメニューのフォルダをシングルクリックで開ける";
const char kDoubleLabel[] = "サブメニューのフォルダをダブルクリックで開ける";

class OtherPageTest : public SettingsFixture {
protected:
    HWND Page() const { return PageWindow(kTabOther); }
    void Store(const char* name, const RegValue& value) { StoreValue(HKEY_CURRENT_USER, kSettingsKey, name, value); }
    void ExpectChecks(const bool (&checks)[6]) const {
        for (int i = 0; i < 6; ++i) EXPECT_EQ(checks[i], IsCheckedBox(Page(), kBoxes[i])) << kNames[i];
    }
    void ExpectStored(const bool (&values)[6]) const {
        // Each flag is expected as a four-byte 0 or 1, whatever number was stored before.
        for (int i = 0; i < 6; ++i) EXPECT_EQ(Dword(values[i]), Setting(kNames[i])) << kNames[i];
    }
    bool SaveWithOk() {
        CBoxResponder boxes{kSettingsSavedBox};
        return PressAndRunLoop(1000);
    }
    // What the install does on a new installation: every page to its defaults, then saved unshown. The
    // special page's two values are checked here too.
    void ExpectSeeded(bool dropWithoutKey) {
        {
            // A second window that is never shown. It is destroyed at the closing brace, before
            // the registry is read.
            CSettingsWindow seed(GetModuleHandleA(nullptr));
            EXPECT_TRUE(SeedLikeTheInstall(seed));
        }
        // Only DDNokey depends on the Windows kind; the other five defaults are the same
        // everywhere.
        ExpectStored({false, true, dropWithoutKey, false, true, true});
        // MultiUser and QES come from the special page and are seeded as 0 along with this page.
        EXPECT_EQ(Dword(0), Setting("MultiUser"));
        EXPECT_EQ(Dword(0), Setting("QES"));
    }
};

class OtherPageOnWin98 : public OtherPageTest {};
class OtherPageOnWin95 : public OtherPageTest {};
class OtherPageOnNt4 : public OtherPageTest {};
class OtherPageOnWin2k : public OtherPageTest {};

TEST_F(OtherPageOnWin98, NothingStoredShowsTheDefaultsAndSavesThem) {
    Open();
    ExpectChecks({false, true, true, false, true, true});
    for (int id = kGroup; id <= kScrollBar; ++id) EXPECT_TRUE(IsEnabledControl(Page(), id)) << id;
    EXPECT_EQ(kSingleLabel, TextOf(Page(), kSingleClick));
    EXPECT_TRUE(SaveWithOk());
    ExpectStored({false, true, true, false, true, true});
}

TEST_F(OtherPageOnWin95, OlderShellGreysTheGroupButShowsAndSavesItsValues) {
    Store("DDNokey", Dword(1));
    Store("MenuScb", Dword(1));
    Open();
    for (int id = kGroup; id <= kScrollBar; ++id) EXPECT_FALSE(IsEnabledControl(Page(), id)) << id;
    // The greyed drop box still shows the stored 1, and the save writes it back unchanged.
    ExpectChecks({false, true, true, true, true, true});
    EXPECT_TRUE(SaveWithOk());
    ExpectStored({false, true, true, true, true, true});
}

TEST_F(OtherPageOnNt4, OlderShellDropsWithKeysByDefault) {
    Open();
    EXPECT_FALSE(IsEnabledControl(Page(), kDropWithoutKey));
    EXPECT_FALSE(IsCheckedBox(Page(), kDropWithoutKey));
}

TEST_F(OtherPageOnWin2k, NewerShellDropsWithoutKeysByDefault) {
    Open();
    EXPECT_TRUE(IsEnabledControl(Page(), kDropWithoutKey));
    EXPECT_TRUE(IsCheckedBox(Page(), kDropWithoutKey));
}

TEST_F(OtherPageOnWin98, StoredValuesCountOnlyAsFourByteNumbersByTheirLowestByte) {
    Store("OrgClose", Dword(1));
    Store("ToolTipOn", Dword(256));                        // lowest byte 0: off
    Store("DDNokey", Sz("0"));                             // another type: the default stays (on)
    Store("MenuScb", Binary(std::string("\x01\x00", 2)));  // two bytes: the default stays (off)
    Store("SFolSingle", Dword(0));
    // 0x101 has a lowest byte of 1, so AddContext is on.
    Store("AddContext", Dword(0x101));
    Open();
    ExpectChecks({true, false, true, false, false, true});
    // SFolSingle 0 unchecks the box, so it already shows the double-click text when the page
    // opens.
    EXPECT_EQ(kDoubleLabel, TextOf(Page(), kSingleClick));
    EXPECT_TRUE(SaveWithOk());
    ExpectStored({true, false, true, false, false, true});
}

TEST_F(OtherPageOnWin98, ClickLabelFollowsTheCheckBoxOnlyOnClicks) {
    Open();
    Click(Page(), kSingleClick);
    EXPECT_EQ(kDoubleLabel, TextOf(Page(), kSingleClick));
    Click(Page(), kSingleClick);
    EXPECT_EQ(kSingleLabel, TextOf(Page(), kSingleClick));
    // Another notification of the box changes nothing.
    SendDlgItemMessageA(Page(), kSingleClick, BM_SETCHECK, BST_UNCHECKED, 0);
    // The check is cleared without a click, and this notification is not BN_CLICKED. The label
    // therefore keeps the single-click text.
    SendMessageA(Page(), WM_COMMAND, MAKEWPARAM(kSingleClick, BN_SETFOCUS),
                 reinterpret_cast<LPARAM>(GetDlgItem(Page(), kSingleClick)));
    EXPECT_EQ(kSingleLabel, TextOf(Page(), kSingleClick));
}

TEST_F(OtherPageOnWin95, DefaultsSetTheBoxesButNeitherEnableNorWrite) {
    const bool stored[6] = {true, false, true, true, false, false};
    for (int i = 0; i < 6; ++i) Store(kNames[i], Dword(stored[i]));
    Open();
    // Answers the start type page's notice during ResetAllPages and lives to the end of the test.
    CBoxResponder boxes{kStartTypeDefaultsNotice};
    window->ResetAllPages();
    // Defaults on this shell: DDNokey is off, and the drop box stays greyed.
    ExpectChecks({false, true, false, false, true, true});
    EXPECT_EQ(kSingleLabel, TextOf(Page(), kSingleClick));
    EXPECT_FALSE(IsEnabledControl(Page(), kDropWithoutKey));
    // Reset writes nothing: the registry still holds the values stored above.
    ExpectStored(stored);
}

TEST_F(OtherPageOnWin98, InstallSeedWritesEveryValueWithItsDefault) { ExpectSeeded(true); }

TEST_F(OtherPageOnWin95, InstallSeedWritesEveryValueWithItsDefault) { ExpectSeeded(false); }

TEST_F(OtherPageOnWin98, ExplainsItselfInBlueAndInTooltips) {
    Open();
    EXPECT_EQ(RGB(0, 0, 255), LabelTextColor(Page(), kReportNote));
    EXPECT_EQ(RGB(0, 0, 255), LabelTextColor(Page(), kReadMeNote));
    // Not every label is blue: the group label keeps the normal window text colour.
    EXPECT_EQ(GetSysColor(COLOR_WINDOWTEXT), LabelTextColor(Page(), kGroup));
    EXPECT_EQ("項目の多いフォルダのメニューを表示して見てください", TooltipOf(Page(), kScrollBar));
    EXPECT_EQ("「フルパス名クリップボードコピー機能」と「Dosプロンプト機能」をコンテキストメニューに付加します",
              TooltipOf(Page(), kAddContext));
    EXPECT_EQ("", TooltipOf(Page(), kClosePrevious));
}

}  // namespace
