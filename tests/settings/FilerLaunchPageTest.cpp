// The filer launch page: the three cases as stored and shown, the choice of filer per case, the command
// box, its install-time defaults and what it saves.
#include "SettingsFixture.h"

#include "settings/PageTable.h"
#include "support/BoxResponder.h"
#include "support/Dialogs.h"

namespace {

// The IDs run on from 1090 in this order: the note, the list of three cases, the standard button,
// the choice group with its three buttons, then the command controls.
enum {
    kNote = 1090,
    kList,
    kStandard,
    kGroup,
    kFolder,
    kExplorer,
    kCommandChoice,
    kClear,
    kBrowse,
    kCommandLabel,
    kCommand
};
const ExpectedBox kSavedBox = {"設定の書き込みが終了しました", "Corvane", MB_OK | MB_ICONINFORMATION, IDOK};

class FilerLaunchPage : public SettingsFixture {
protected:
    void Open(bool show = true) { OpenAt(kTabFilerLaunch, show); }
    HWND Page() const { return PageWindow(kTabFilerLaunch); }
    // The text is copied only when its length fits the buffer. A longer line comes back empty and
    // fails the comparison, so it cannot overrun the buffer.
    std::string Line(int line) const {
        char text[600] = "";
        if (SendDlgItemMessageA(Page(), kList, LB_GETTEXTLEN, line, 0) < static_cast<LRESULT>(sizeof text))
            SendDlgItemMessageA(Page(), kList, LB_GETTEXT, line, reinterpret_cast<LPARAM>(text));
        return text;
    }
    void Store(const char* name, const RegValue& value) { StoreValue(HKEY_CURRENT_USER, kSettingsKey, name, value); }
    bool SaveWithOk() {
        CBoxResponder boxes{kSavedBox};
        return PressAndRunLoop(1000);
    }
    // Which choice is checked and which controls are enabled, as a user sees them.
    void ExpectChoice(int checked, bool choicesEnabled, bool commandEnabled) {
        for (int id : {kFolder, kExplorer, kCommandChoice}) {
            EXPECT_EQ(id == checked, IsCheckedBox(Page(), id)) << id;
            EXPECT_EQ(choicesEnabled, IsEnabledControl(Page(), id)) << id;
        }
        EXPECT_EQ(choicesEnabled, IsEnabledControl(Page(), kGroup));
        for (int id : {kClear, kBrowse, kCommandLabel, kCommand})
            EXPECT_EQ(commandEnabled, IsEnabledControl(Page(), id)) << id;
    }
};

// The lines show as "(なし):", "Shift :" and "Ctrl  :" followed by the choice. With nothing usable
// stored, Filer1 defaults to "exp" and the other two default to an empty text. A DWORD or a text
// of 260 bytes counts as unusable.
TEST_F(FilerLaunchPage, ShowsStoredValuesAndSavesThemBack) {
    const struct {
        const char* name;
        RegValue stored;
        int line;
        const char* shown;
        RegValue saved;
    } cases[][3] = {
        {{"Filer0", Missing(), 0, "(なし):通常のフォルダ", Sz("")},
         {"Filer1", Missing(), 1, "Shift :ツリー付きエクスプローラ", Sz("exp")},
         {"Filer2", Missing(), 2, "Ctrl  :通常のフォルダ", Sz("")}},
        {{"Filer0", Sz("exp"), 0, "(なし):ツリー付きエクスプローラ", Sz("exp")},
         {"Filer1", Sz("EXP"), 1, "Shift :EXP", Sz("EXP")},  // a command line: the comparison is exact
         {"Filer2", Sz("\"C:\\表示\\filer.exe\" \"%l\""), 2, "Ctrl  :\"C:\\表示\\filer.exe\" \"%l\"",
          Sz("\"C:\\表示\\filer.exe\" \"%l\"")}},
        {{"Filer0", Dword(1), 0, "(なし):通常のフォルダ", Sz("")},  // another type: the default
         {"Filer1", Sz(std::string(260, 'x')), 1, "Shift :ツリー付きエクスプローラ", Sz("exp")},  // too long
         {"Filer2", Sz("?"), 2, "Ctrl  :?", Sz("?")}},
    };
    // Saved the same whether the page was looked at or not.
    for (bool shown : {true, false}) {
        // Each set of three stored values is run once with the page shown and once without. Both
        // runs must save the same values.
        for (const auto& rows : cases) {
            SCOPED_TRACE(rows[1].shown);
            SCOPED_TRACE(shown ? "page shown" : "page never shown");
            for (const auto& row : rows) {
                if (row.stored.exists) Store(row.name, row.stored);
            }
            Open(shown);
            if (shown) {
                ASSERT_EQ(3, SendDlgItemMessageA(Page(), kList, LB_GETCOUNT, 0, 0));
                for (const auto& row : rows) EXPECT_EQ(row.shown, Line(row.line));
                // Right after opening, no line is selected, so all the choices and the command
                // controls are disabled.
                ExpectChoice(0, false, false);
            }
            EXPECT_TRUE(SaveWithOk());
            for (const auto& row : rows) EXPECT_EQ(row.saved, Setting(row.name)) << row.name;
            // The window is destroyed before SetUp runs again, so each case starts from its own
            // stored values only.
            window.reset();
            SetUp();  // a clean settings key for the next case
        }
    }
}

// "exp" maps to the explorer choice, an empty text maps to the normal folder, and any other text
// is a command. The command field is empty unless the selected line holds a command.
TEST_F(FilerLaunchPage, SelectingALineShowsItsChoice) {
    Store("Filer0", Sz("exp"));
    Store("Filer1", Sz(""));
    Store("Filer2", Sz("filer.exe %l"));
    Open();
    ChooseList(Page(), kList, 0);
    ExpectChoice(kExplorer, true, false);
    EXPECT_EQ("", TextOf(Page(), kCommand));
    ChooseList(Page(), kList, 2);
    ExpectChoice(kCommandChoice, true, true);
    EXPECT_EQ("filer.exe %l", TextOf(Page(), kCommand));
    ChooseList(Page(), kList, 1);
    ExpectChoice(kFolder, true, false);
    EXPECT_EQ("", TextOf(Page(), kCommand));
    EXPECT_EQ("Ctrl  :filer.exe %l", Line(2)) << "each line keeps its own value";
    EXPECT_EQ("(なし):ツリー付きエクスプローラ", Line(0));
}

// An empty command shows as the normal folder, and typing updates the selected line at once.
// Switching to the explorer drops the typed "y.exe", so "exp" is saved.
TEST_F(FilerLaunchPage, ChoosingACommandAndTypingNothingIsTheNormalFolder) {
    Open();
    ChooseList(Page(), kList, 1);
    Click(Page(), kCommandChoice);
    ExpectChoice(kCommandChoice, true, true);
    EXPECT_EQ("Shift :通常のフォルダ", Line(1));
    TypeText(Page(), kCommand, "x.exe \"%l\"");
    EXPECT_EQ("Shift :x.exe \"%l\"", Line(1));
    EXPECT_EQ(1, SendDlgItemMessageA(Page(), kList, LB_GETCURSEL, 0, 0)) << "the line stays selected";
    Click(Page(), kClear);
    EXPECT_EQ("Shift :通常のフォルダ", Line(1));
    TypeText(Page(), kCommand, "y.exe");
    Click(Page(), kExplorer);
    EXPECT_EQ("Shift :ツリー付きエクスプローラ", Line(1));
    ExpectChoice(kExplorer, true, false);
    EXPECT_TRUE(SaveWithOk());
    EXPECT_EQ(Sz("exp"), Setting("Filer1"));
}

// A stored "?" matches none of the three choices. All the choices stay disabled even with its line
// selected, and "?" is saved back as it was.
TEST_F(FilerLaunchPage, AStoredQuestionMarkCannotBeChosenAndIsKept) {
    Store("Filer0", Sz("?"));
    Open();
    ChooseList(Page(), kList, 0);
    ExpectChoice(0, false, false);
    EXPECT_TRUE(SaveWithOk());
    EXPECT_EQ(Sz("?"), Setting("Filer0"));
}

// The standard button resets all three lines, not only the selected one, to the values used when
// nothing is stored.
TEST_F(FilerLaunchPage, StandardButtonGivesTheInstallTimeValues) {
    Store("Filer0", Sz("a.exe"));
    Store("Filer1", Sz("b.exe"));
    Store("Filer2", Sz("exp"));
    Open();
    ChooseList(Page(), kList, 0);
    Click(Page(), kStandard);
    EXPECT_EQ("(なし):通常のフォルダ", Line(0));
    EXPECT_EQ("Shift :ツリー付きエクスプローラ", Line(1));
    EXPECT_EQ("Ctrl  :通常のフォルダ", Line(2));
    ExpectChoice(kFolder, true, false);
    EXPECT_TRUE(SaveWithOk());
    EXPECT_EQ(Sz(""), Setting("Filer0"));
    EXPECT_EQ(Sz("exp"), Setting("Filer1"));
    EXPECT_EQ(Sz(""), Setting("Filer2"));
}

TEST_F(FilerLaunchPage, ControlsExplainThemselves) {
    Open();
    EXPECT_EQ("クリックして修正します", TooltipOf(Page(), kList));
    HFONT font = reinterpret_cast<HFONT>(SendDlgItemMessageA(Page(), kList, WM_GETFONT, 0, 0));
    LOGFONTA face = {};
    ASSERT_TRUE(font != nullptr && GetObjectA(font, sizeof face, &face) > 0);
    EXPECT_STREQ("ＭＳ ゴシック", face.lfFaceName);
    // The button text is "ツリー付" while the list lines read "ツリー付き", so each text is checked
    // separately.
    EXPECT_EQ("ツリー付エクスプローラ", TextOf(Page(), kExplorer));
}

}  // namespace
