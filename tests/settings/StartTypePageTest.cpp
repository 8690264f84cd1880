// The start type page: what it reads from the shell registration and the settings, what it saves, when
// it changes the registration, and its install-time defaults.
#include "SettingsFixture.h"

#include "common/Text.h"
#include "product/InstallContext.h"
#include "product/ShellRegistration.h"
#include "settings/SettingsPage.h"
#include "support/BoxResponder.h"
#include "support/Dialogs.h"
#include "support/Process.h"

namespace {

// Uninstall entry whose InstallDir the tests point at the package folder. Command() and the shell
// command written on save are built from that folder.
const char kEntry[] = "SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\Corvane";
// Each ExpectedBox lists the text, caption, style and button the responder must see and press.
const ExpectedBox kDefaultsBox = {
    "ドライブ・フォルダの（ダブル）クリックでメニュー起動にしました。\n右クリックからメニュー起動をする方法も試してくだ"
    "さい。",
    "Corvane", MB_OK | MB_ICONINFORMATION, IDOK};
const ExpectedBox kSavedBox = {"設定の書き込みが終了しました", "Corvane", MB_OK | MB_ICONINFORMATION, IDOK};

// Page control ids. Loops from kNote to kKey visit every id in between, including ids this enum
// does not name.
enum { kType = 1010, kNote = 1011, kBottom = 1012, kNet = 1013, kDrives = 1014, kPush = 1017, kKey = 1018 };

class StartTypePageOnWin98 : public SettingsFixture {
protected:
    void SetUp() override {
        SettingsFixture::SetUp();
        StoreValue(HKEY_LOCAL_MACHINE, kEntry, "InstallDir", Sz(PackageDir()));
        CreateDirectoryA(PluginDir().c_str(), nullptr);  // the install's folder, where OK leaves a note
    }
    void TearDown() override {
        // The base teardown runs first, then the entry and the note are removed. The folder goes
        // last because RemoveDirectoryA fails while Readme.txt is still in it.
        SettingsFixture::TearDown();
        DeleteTree(HKEY_LOCAL_MACHINE, kEntry);
        DeleteFileA((PluginDir() + "\\Readme.txt").c_str());
        RemoveDirectoryA(PluginDir().c_str());
    }
    std::string PluginDir() const { return PackageDir() + "\\for Susie Plugin"; }
    // Registers a start type as the mode words do.
    void Register(int type) {
        CInstallContext context;
        // A fresh context per call. The int lets table rows give types as plain 0, 1 or 2.
        SetStartType(context, static_cast<StartType>(type));
    }
    HWND Page() const { return PageWindow(0); }
    // CB_GETCURSEL gives the selected index, or CB_ERR (-1) when nothing is selected.
    int Selected(int combo) const { return static_cast<int>(SendDlgItemMessageA(Page(), combo, CB_GETCURSEL, 0, 0)); }
    bool SaveWithOk() {
        CBoxResponder boxes{kSavedBox};
        return PressAndRunLoop(1000);
    }
    // Expected shell command: the quoted executable path followed by %L. The test at 227 compares
    // the Directory command against it after a change to type 2.
    std::string Command() const { return "\"" + PackageDir() + "\\CVNMain.exe\" %L"; }
};

TEST_F(StartTypePageOnWin98, ListsTheTypesAndKeysInTheirOrder) {
    Open();
    const char* const types[] = {"CVNMain.exe の直接起動のみ", "右クリック後[Corvane(A)]選択でメニュー起動",
                                 "(ダブル)クリックでメニュー起動"};
    const struct {
        const char* text;
        LPARAM key;
    } keys[] = {{"設定せず", 0}, {"Shift", 16}, {"Ctrl", 17}, {"F12", 123}};
    ASSERT_EQ(3, SendDlgItemMessageA(Page(), kType, CB_GETCOUNT, 0, 0));
    for (int i = 0; i < 3; ++i) EXPECT_EQ(types[i], ComboItemText(Page(), kType, i)) << i;
    ASSERT_EQ(4, SendDlgItemMessageA(Page(), kKey, CB_GETCOUNT, 0, 0));
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(keys[i].text, ComboItemText(Page(), kKey, i));
        EXPECT_EQ(keys[i].key, SendDlgItemMessageA(Page(), kKey, CB_GETITEMDATA, i, 0));
    }
    EXPECT_EQ(3, Selected(kKey)) << "F12 when nothing is stored";
    EXPECT_TRUE(IsCheckedBox(Page(), kPush));
    EXPECT_EQ("押していた場合", TextOf(Page(), kPush));
}

TEST_F(StartTypePageOnWin98, DetectsTheTypeFromTheDrivesShellKeys) {
    const struct {
        int registered;
        const char* otherDefault;
        int shown;
    } rows[] = {{0, nullptr, 0}, {1, nullptr, 1}, {2, nullptr, 2}, {2, "open", 1}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.registered);
        // Clears the previous row's registration so rows do not affect each other.
        ResetShellClasses();
        Register(row.registered);
        if (row.otherDefault != nullptr) StoreValue(HKEY_CLASSES_ROOT, "Drive\\shell", nullptr, Sz(row.otherDefault));
        Open();
        EXPECT_EQ(row.shown, Selected(kType));
        bool doubleClick = row.shown == 2;
        // Every control from kNote to kKey is enabled only when the double-click type (index 2) is
        // shown.
        for (int id = kNote; id <= kKey; ++id) EXPECT_EQ(doubleClick, IsEnabledControl(Page(), id)) << id;
        window.reset();
    }
}

TEST_F(StartTypePageOnWin98, KeyOfNoItemLeavesNoSelectionAndSavesNone) {
    // VK_MENU matches no item data in the key list, so the combo has no selection and saving
    // writes 0 rather than keeping the stored Alt.
    StoreValue(HKEY_CURRENT_USER, kSettingsKey, "OpenKey", Dword(VK_MENU));  // Alt
    Open();
    EXPECT_EQ(CB_ERR, Selected(kKey));
    EXPECT_TRUE(SaveWithOk());
    EXPECT_EQ(Dword(0), Setting("OpenKey"));
}

TEST_F(StartTypePageOnWin98, SavesWhatIsShownEvenWhenDisabled) {
    StoreValue(HKEY_CURRENT_USER, kSettingsKey, "OpenBottom", Dword(1));
    StoreValue(HKEY_CURRENT_USER, kSettingsKey, "OpenNet", Dword(1));
    StoreValue(HKEY_CURRENT_USER, kSettingsKey, "OpenPush", Dword(0));
    StoreValue(HKEY_CURRENT_USER, kSettingsKey, "OpenKey", Dword(VK_CONTROL));
    Register(1);
    Open();
    // Type 1 disables the double-click options, yet OK still writes the stored values they show.
    EXPECT_FALSE(IsEnabledControl(Page(), kBottom));
    EXPECT_EQ("押していない場合", TextOf(Page(), kPush));
    EXPECT_TRUE(SaveWithOk());
    EXPECT_EQ(Dword(1), Setting("StartType"));
    EXPECT_EQ(Dword(1), Setting("OpenBottom"));
    EXPECT_EQ(Dword(1), Setting("OpenNet"));
    EXPECT_EQ(Dword(0), Setting("OpenPush"));
    EXPECT_EQ(Dword(VK_CONTROL), Setting("OpenKey"));
}

TEST_F(StartTypePageOnWin98, SameTypeLeavesTheRegistrationUntouched) {
    Register(1);
    // Marker planted in the command key. If saving re-registered type 1, the marker would be
    // replaced; it survives, so an unchanged type skips registration.
    StoreValue(HKEY_CLASSES_ROOT, "Drive\\shell\\Corvane\\command", nullptr, Sz("marker"));
    Open();
    EXPECT_TRUE(SaveWithOk());
    EXPECT_EQ(Dword(1), Setting("StartType"));
    EXPECT_EQ(Sz("marker"), ReadValue(HKEY_CLASSES_ROOT, "Drive\\shell\\Corvane\\command", nullptr));
}

TEST_F(StartTypePageOnWin98, ChangedTypeChangesTheRegistration) {
    Open();
    // Choosing index 2 enables the dependent controls at once, before anything is saved.
    ChooseCombo(Page(), kType, 2);
    for (int id = kNote; id <= kKey; ++id) EXPECT_TRUE(IsEnabledControl(Page(), id)) << id;
    EXPECT_TRUE(SaveWithOk());
    EXPECT_EQ(Dword(2), Setting("StartType"));
    EXPECT_EQ(Sz("Corvane"), ReadValue(HKEY_CLASSES_ROOT, "Drive\\shell", nullptr));
    EXPECT_EQ(Sz("Corvane"), ReadValue(HKEY_CLASSES_ROOT, "Directory\\shell", nullptr));
    EXPECT_EQ(Sz(Command()), ReadValue(HKEY_CLASSES_ROOT, "Directory\\shell\\Corvane\\command", nullptr));
    // Reopening detects the type from the shell keys again, which confirms the registration
    // written on save.
    window.reset();
    Open();
    EXPECT_EQ(2, Selected(kType)) << "detected again as saved";
}

TEST_F(StartTypePageOnWin98, ControlsExplainThemselvesAndTheTypeOnlyForDoubleClick) {
    Open();
    EXPECT_EQ("チェックしておくと最下位のフォルダはメニューが出ません", TooltipOf(Page(), kBottom));
    EXPECT_EQ("起動が遅い場合もあるので１段１段あける設定を作りました", TooltipOf(Page(), kNet));
    EXPECT_EQ("「ドライブメニュー」タブに飛びます", TooltipOf(Page(), kDrives));
    // The type combo carries a tooltip only while the double-click type is selected.
    EXPECT_EQ("", TooltipOf(Page(), kType));
    ChooseCombo(Page(), kType, 2);
    EXPECT_EQ("ＯＳのバージョンと設定によってはシングルクリックでいい場合もあります", TooltipOf(Page(), kType));
    ChooseCombo(Page(), kType, 1);
    EXPECT_EQ("", TooltipOf(Page(), kType));
}

TEST_F(StartTypePageOnWin98, PushLabelFollowsTheCheckBox) {
    Register(2);
    Open();
    // Each click toggles the checkbox, and the label switches between its two texts to match.
    Click(Page(), kPush);
    EXPECT_EQ("押していない場合", TextOf(Page(), kPush));
    Click(Page(), kPush);
    EXPECT_EQ("押していた場合", TextOf(Page(), kPush));
}

TEST_F(StartTypePageOnWin98, DrivesButtonJumpsToTheDriveMenuTab) {
    Register(2);
    Open();
    Click(Page(), kDrives);
    // Both the tab control's selection and the window's own tab state must move to 2, and page
    // visibility must follow.
    EXPECT_EQ(2, SelectedTab());
    EXPECT_EQ(2, window->Tabs().Current());
    EXPECT_TRUE(IsWindowVisible(PageWindow(2)));
    EXPECT_FALSE(IsWindowVisible(Page()));
}

TEST_F(StartTypePageOnWin98, DefaultsShowTheirNoticeOnThisTabThenReturn) {
    // The window opens on tab 8. The defaults notice must appear while tab 0 is shown, checked in
    // whileShown, and the window then returns to tab 8.
    StoreValue(HKEY_CURRENT_USER, kSettingsKey, "CurPage", Dword(8));
    Open();
    ExpectedBox notice = kDefaultsBox;
    notice.whileShown = [this] {
        EXPECT_EQ(0, SelectedTab());
        EXPECT_TRUE(IsWindowVisible(Page()));
    };
    CBoxResponder boxes{notice};
    window->ResetAllPages();
    EXPECT_EQ(8, SelectedTab());
    EXPECT_TRUE(IsWindowVisible(PageWindow(8)));
    EXPECT_EQ(1u, boxes.Shown().size()) << "once";
}

// A plain TEST with no fixture: it seeds the settings and shell classes itself and must undo them
// at the end.
TEST(StartTypePageOnNt4, WithoutRightsTheTypeStaysAsRegistered) {
    // A user who may not write the shell keys: the type cannot be chosen, the defaults leave it, and
    // saving never touches the registration; the notice is shown all the same.
    DeleteTree(HKEY_CURRENT_USER, kSettingsKey);
    StoreValue(HKEY_CURRENT_USER, kSettingsKey, "Version", Sz("1.91"));
    ResetShellClasses();
    {
        CInstallContext context;
        // The context leaves scope before the window opens, so the registration is complete when
        // the page detects it.
        ASSERT_TRUE(Copy(context.installDir, PackageDir().c_str()));
        SetStartType(context, kStartTypeVerb);
    }
    {
        // The denial covers window creation, defaults and Apply, and is lifted before the registry
        // checks below.
        CDeniedKey denied(HKEY_CLASSES_ROOT, "Directory\\shell");
        {
            CSettingsWindow window(GetModuleHandleA(nullptr));
            HWND page = window.Tabs().Page(0)->Window();
            EXPECT_FALSE(IsEnabledControl(page, kType));
            CBoxResponder boxes{kDefaultsBox};
            window.ResetAllPages();
            // The defaults still select index 1 in the disabled combo.
            EXPECT_EQ(1, SendDlgItemMessageA(page, kType, CB_GETCURSEL, 0, 0));
            // CB_SETCURSEL bypasses the disabled control to force index 0 into the list.
            SendDlgItemMessageA(page, kType, CB_SETCURSEL, 0, 0);  // even a type forced into the list
            EXPECT_TRUE(window.Apply(false));
        }
    }
    // The forced 0 reaches the settings value while the verb key registered above stays, so saving
    // writes the setting but not the registration.
    EXPECT_EQ(Dword(0), ReadValue(HKEY_CURRENT_USER, kSettingsKey, "StartType"));
    EXPECT_TRUE(KeyExists(HKEY_CLASSES_ROOT, "Drive\\shell\\Corvane")) << "registration unchanged";
    ResetShellClasses();
    DeleteTree(HKEY_CURRENT_USER, kSettingsKey);
}

TEST(StartTypePageOnWin2k, PerUserRegistrationIsNotSeenThroughWinesClassesRoot) {
    // Windows 2000 shows the user's own classes through HKEY_CLASSES_ROOT, where the page looks; Wine
    // does not merge them, so under Wine a per-user type 2 reads as type 0. On Windows 2000 it reads 2.
    DeleteTree(HKEY_CURRENT_USER, kSettingsKey);
    StoreValue(HKEY_CURRENT_USER, kSettingsKey, "Version", Sz("1.91"));
    ResetShellClasses();
    // The uninstall entry goes under HKEY_CURRENT_USER here, not HKEY_LOCAL_MACHINE as in the
    // fixture.
    StoreValue(HKEY_CURRENT_USER, kEntry, "InstallDir", Sz(PackageDir()));
    {
        CInstallContext context;
        SetStartType(context, kStartTypeVerbDefault);
    }
    // Type 2 was registered in the user's own classes, not in the machine-wide ones.
    EXPECT_EQ(Sz("Corvane"), ReadValue(HKEY_CURRENT_USER, "Software\\Classes\\Drive\\shell", nullptr));
    {
        CSettingsWindow window(GetModuleHandleA(nullptr));
        // Index 0 is expected because the page reads only HKEY_CLASSES_ROOT, which here does not
        // show the per-user keys.
        EXPECT_EQ(0, SendDlgItemMessageA(window.Tabs().Page(0)->Window(), kType, CB_GETCURSEL, 0, 0));
    }
    // Puts back the menu-only registration and removes the per-user entries written above.
    CInstallContext context;
    SetStartType(context, kStartTypeMenuOnly);
    DeleteTree(HKEY_CURRENT_USER, kEntry);
    DeleteTree(HKEY_CURRENT_USER, kSettingsKey);
}

}  // namespace
