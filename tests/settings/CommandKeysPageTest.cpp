// The command keys page: what it shows for the stored assignments, how the function choice and the
// command box change a letter, its install-time defaults and what it saves.
#include "PageValues.h"
#include "SettingsFixture.h"

#include "settings/PageTable.h"
#include "support/BoxResponder.h"
#include "support/Dialogs.h"
#include "support/Process.h"

namespace {

// The IDs run on from 1111: kList is 1111, kFunction 1113, kStandard 1114 and kCommand 1118.
enum { kList = 1111, kFunctionLabel, kFunction, kStandard, kClear, kBrowse, kCommandLabel, kCommand };
// Index in the function combo: the seventeenth and last label in the list checked below is index
// 16.
constexpr int kCommandFunction = 16;  // "起動コマンドの指定"
const ExpectedBox kSavedBox = {"設定の書き込みが終了しました", "Corvane", MB_OK | MB_ICONINFORMATION, IDOK};
// This box has the executable's name as its caption, where the saved notice has Corvane.
const ExpectedBox kTooLongBox = {"起動コマンドが長すぎます。259バイト以内にしてください。", "CVNSetup.exe",
                                 MB_OK | MB_ICONHAND, IDOK};

// The install-time assignment of Ctrl+A to Ctrl+Z.
const char* const kInstallTime[26] = {"none",       "none",  "copy",   "delete",   "preview",  "fileop", "none",
                                      "none",       "print", "none",   "command",  "none",     "rename", "cliptoname",
                                      "selectopen", "paste", "none",   "property", "shortcut", "cut",    "up",
                                      "paste",      "none",  "delete", "none",     "undo"};

class CommandKeysPage : public SettingsFixture {
protected:
    void Open(bool show = true) { OpenAt(kTabCommandKeys, show); }
    HWND Page() const { return PageWindow(kTabCommandKeys); }
    // Line letter is 0 for Ctrl+A. LB_GETTEXT is called only when the length fits the 600-byte
    // buffer; a line that does not fit reads as an empty string.
    std::string Line(int letter) const {
        char text[600] = "";
        if (SendDlgItemMessageA(Page(), kList, LB_GETTEXTLEN, letter, 0) < static_cast<LRESULT>(sizeof text))
            SendDlgItemMessageA(Page(), kList, LB_GETTEXT, letter, reinterpret_cast<LPARAM>(text));
        return text;
    }
    // CB_GETCURSEL gives CB_ERR, which is -1, when no function is chosen.
    int Function() const { return static_cast<int>(SendDlgItemMessageA(Page(), kFunction, CB_GETCURSEL, 0, 0)); }
    // Takes an index: 0 gives CtrlA and 25 gives CtrlZ.
    static std::string Name(int letter) { return std::string("Ctrl") + static_cast<char>('A' + letter); }
    // Takes the letter itself, 'A' to 'Z', unlike Name.
    void Store(char letter, const RegValue& value) {
        StoreValue(HKEY_CURRENT_USER, kSettingsKey, (std::string("Ctrl") + letter).c_str(), value);
    }
    bool SaveWithOk() {
        // The responder exists only for this press, so it answers only a box shown during the
        // save.
        CBoxResponder boxes{kSavedBox};
        return PressAndRunLoop(1000);
    }
};

TEST_F(CommandKeysPage, ShowsStoredValuesAndSavesThemBack) {
    const std::string command = "\"C:\\表示\\tool.exe\" \"%l\"";
    const struct {
        char letter;
        RegValue stored;
        std::string line;
        RegValue saved;
    } rows[] = {
        {'A', Sz("copy"), "Ctrl+A :コピー", Sz("copy")},
        {'B', Dword(4), "Ctrl+B :(なし)", Sz("none")},                   // another type: the default
        {'C', Sz(std::string(300, 'x')), "Ctrl+C :コピー", Sz("copy")},  // too long: the default
        {'D', Sz(command), "Ctrl+D :" + command, Sz(command)},           // a command line
        {'E', Sz(""), "Ctrl+E :", Sz("")},                               // nothing at all
        {'F', Sz("openexe"), "Ctrl+F :起動コマンドの指定", Sz("openexe")},
        {'G', Sz("Delete"), "Ctrl+G :Delete", Sz("Delete")},  // names are case-sensitive
        {'X', Missing(), "Ctrl+X :削除", Sz("delete")},
    };
    // Saved the same whether the page was looked at or not.
    for (bool shown : {true, false}) {
        SCOPED_TRACE(shown ? "page shown" : "page never shown");
        for (const auto& row : rows) {
            // A Missing row stores nothing, so that letter keeps whatever SetUp left in the key.
            if (row.stored.exists) Store(row.letter, row.stored);
        }
        Open(shown);
        if (shown) {
            // Ctrl+A to Ctrl+Z make 26 lines. Each row's letter minus 'A' gives its line, for
            // example 'X' gives 23.
            ASSERT_EQ(26, SendDlgItemMessageA(Page(), kList, LB_GETCOUNT, 0, 0));
            for (const auto& row : rows) EXPECT_EQ(row.line, Line(row.letter - 'A')) << row.letter;
        }
        EXPECT_TRUE(SaveWithOk());
        for (const auto& row : rows) EXPECT_EQ(row.saved, Setting(Name(row.letter - 'A').c_str())) << row.letter;
        // The window is destroyed before SetUp rebuilds the key, so the second round, where the
        // page is never shown, starts from the same state.
        window.reset();
        SetUp();  // a settings key as the install left it, for the next round
    }
}

TEST_F(CommandKeysPage, StandardButtonGivesTheInstallTimeAssignments) {
    // Every letter holds a command, so each install-time default must come from the Standard
    // button and not from the stored value.
    for (char c = 'A'; c <= 'Z'; ++c) Store(c, Sz("\"C:\\x.exe\""));
    Open();
    Click(Page(), kStandard);
    // Index 23 in kInstallTime is "delete", and index 13 (Ctrl+N) is "cliptoname".
    EXPECT_EQ("Ctrl+X :削除", Line('X' - 'A'));
    EXPECT_EQ("Ctrl+N :フルパスをクリップボードにコピー", Line('N' - 'A'));
    EXPECT_TRUE(SaveWithOk());
    for (int i = 0; i < 26; ++i) EXPECT_EQ(Sz(kInstallTime[i]), Setting(Name(i).c_str())) << Name(i);
}

TEST_F(CommandKeysPage, ListsTheFunctionsAndDisablesEditingWithoutALine) {
    Open();
    const char* const labels[17] = {"(なし)",
                                    "CVNファイル操作",
                                    "名前の変更",
                                    "切り取り",
                                    "コピー",
                                    "貼り付け",
                                    "ショートカットの作成",
                                    "削除",
                                    "プロパティ",
                                    "コマンドプロンプト",
                                    "フルパスをクリップボードにコピー",
                                    "やりなおし",
                                    "上位のメニュー表示",
                                    "プリント",
                                    "それを選択した状態でフォルダを開く",
                                    "プレビュー",
                                    "起動コマンドの指定"};
    // The labels follow the combo's indexes. Index 4 is copy and index 7 is delete, and the tests
    // below choose by these numbers.
    ASSERT_EQ(17, SendDlgItemMessageA(Page(), kFunction, CB_GETCOUNT, 0, 0));
    for (int k = 0; k < 17; ++k) EXPECT_EQ(labels[k], ComboItemText(Page(), kFunction, k)) << k;
    // No line is selected yet, so everything that edits a line is disabled. Standard works on all
    // lines and stays enabled.
    for (int id : {kFunctionLabel, kFunction, kClear, kBrowse, kCommandLabel, kCommand})
        EXPECT_FALSE(IsEnabledControl(Page(), id)) << id;
    EXPECT_TRUE(IsEnabledControl(Page(), kStandard));
    EXPECT_EQ("クリックして修正します", TooltipOf(Page(), kList));

    HFONT font = reinterpret_cast<HFONT>(SendDlgItemMessageA(Page(), kList, WM_GETFONT, 0, 0));
    LOGFONTA face = {};
    // GetObjectA returns 0 on failure, so the face name is read only when the handle described a
    // font.
    ASSERT_TRUE(font != nullptr && GetObjectA(font, sizeof face, &face) > 0);
    EXPECT_STREQ("ＭＳ ゴシック", face.lfFaceName);
    EXPECT_EQ(SHIFTJIS_CHARSET, face.lfCharSet);
}

TEST_F(CommandKeysPage, ACommandLineLineChoosesTheCommandAndShowsIt) {
    Store('D', Sz("notepad %l"));
    Open();
    ChooseList(Page(), kList, 3);
    EXPECT_EQ(kCommandFunction, Function());
    EXPECT_EQ("notepad %l", TextOf(Page(), kCommand));
    for (int id : {kFunction, kClear, kBrowse, kCommand}) EXPECT_TRUE(IsEnabledControl(Page(), id)) << id;
    ChooseList(Page(), kList, 2);  // "copy"
    // Ctrl+C has no stored value and keeps its default, copy, which is combo index 4.
    EXPECT_EQ(4, Function());
    EXPECT_EQ("", TextOf(Page(), kCommand));
    EXPECT_FALSE(IsEnabledControl(Page(), kCommand));
    EXPECT_EQ("Ctrl+D :notepad %l", Line(3)) << "leaving the line keeps its command";
}

TEST_F(CommandKeysPage, ChoosingTheCommandChangesNothingUntilOneIsTyped) {
    Open();
    ChooseList(Page(), kList, 2);  // Ctrl+C copy
    // Choosing the command function alone leaves the line as it was. Only typing replaces it.
    ChooseCombo(Page(), kFunction, kCommandFunction);
    EXPECT_TRUE(IsEnabledControl(Page(), kCommand));
    EXPECT_EQ("Ctrl+C :コピー", Line(2));
    TypeText(Page(), kCommand, "calc.exe");
    EXPECT_EQ("Ctrl+C :calc.exe", Line(2));
    EXPECT_EQ(2, SendDlgItemMessageA(Page(), kList, LB_GETCURSEL, 0, 0)) << "the line stays selected";
    // Index 7 is delete. Choosing it after a typed command replaces the command, and "delete" is
    // what gets saved.
    ChooseCombo(Page(), kFunction, 7);
    EXPECT_EQ("Ctrl+C :削除", Line(2));
    EXPECT_TRUE(SaveWithOk());
    EXPECT_EQ(Sz("delete"), Setting("CtrlC"));
}

TEST_F(CommandKeysPage, ClearWithTheCommandChosenStoresAnEmptyCommand) {
    Store('K', Sz("cmd.exe /k cd %l"));
    Open();
    ChooseList(Page(), kList, 10);
    Click(Page(), kClear);
    EXPECT_EQ("Ctrl+K :", Line(10));
    EXPECT_TRUE(SaveWithOk());
    EXPECT_EQ(Sz(""), Setting("CtrlK"));
}

TEST_F(CommandKeysPage, SelectingAStoredOpenexeKeepsIt) {
    Store('F', Sz("openexe"));
    Open();
    ChooseList(Page(), kList, 5);
    EXPECT_EQ(kCommandFunction, Function());
    EXPECT_EQ("", TextOf(Page(), kCommand));
    ChooseList(Page(), kList, 0);
    EXPECT_TRUE(SaveWithOk());
    EXPECT_EQ(Sz("openexe"), Setting("CtrlF"));
}

TEST_F(CommandKeysPage, ACommandThatReadsLikeALabelBecomesThatFunctionWhenSelected) {
    // The stored text equals the label at index 15. It is shown as it is, but selecting the line
    // turns it into that function, and preview is saved.
    Store('P', Sz("プレビュー"));
    Open();
    EXPECT_EQ("Ctrl+P :プレビュー", Line(15));
    ChooseList(Page(), kList, 15);
    EXPECT_EQ(15, Function());
    EXPECT_TRUE(SaveWithOk());
    EXPECT_EQ(Sz("preview"), Setting("CtrlP"));
}

TEST_F(CommandKeysPage, ACommandBeyond259BytesIsRefusedAndTheOldOneStays) {
    Store('D', Sz("old.exe"));
    Open();
    ChooseList(Page(), kList, 3);
    {
        // The responder's scope ends with this block, so a refusal box during the later typing
        // would not be expected.
        CBoxResponder boxes{kTooLongBox};
        std::string longer;
        // Each 表 takes two bytes in the page's multibyte text, so the string is one byte over the
        // limit that the box names.
        for (int i = 0; i < 130; ++i) longer += "表";  // 260 bytes, 130 characters
        TypeText(Page(), kCommand, longer.c_str());
    }
    EXPECT_EQ("old.exe", TextOf(Page(), kCommand));
    EXPECT_EQ("Ctrl+D :old.exe", Line(3));
    // 259 single-byte characters is the longest command that is accepted.
    std::string fits(259, 'a');
    TypeText(Page(), kCommand, fits.c_str());
    EXPECT_TRUE(SaveWithOk());
    EXPECT_EQ(Sz(fits), Setting("CtrlD"));
}

TEST_F(CommandKeysPage, NotificationsItDoesNotHandleChangeNothing) {
    Open();
    // LB_SETCURSEL sends no notification of its own. The double-click and focus codes below are
    // the only messages the page receives.
    SendDlgItemMessageA(Page(), kList, LB_SETCURSEL, 2, 0);
    SendMessageA(Page(), WM_COMMAND, MAKEWPARAM(kList, LBN_DBLCLK), 0);
    SendMessageA(Page(), WM_COMMAND, MAKEWPARAM(kStandard, BN_SETFOCUS), 0);
    Pump();
    // The function box stays disabled only if neither notification was handled as a selection.
    EXPECT_FALSE(IsEnabledControl(Page(), kFunction));
}

// The install's seed of a new installation: every value of the command keys, filer launch and drive
// menu pages is written with its install-time default and type.
TEST(MenuPagesSeedOnWin98, InstallTimeSettingsWriteEveryValueOfThesePages) {
    // A plain TEST without the fixture, so the key is cleared here and cleared again at the end.
    DeleteTree(HKEY_CURRENT_USER, kSettingsKey);
    StoreValue(HKEY_CURRENT_USER, kSettingsKey, "Version", Sz("1.91"));
    // Non-default values of each page are stored first, so each check below shows the seed
    // replacing them: "x.exe" becomes "exp", "q" becomes "cz" and 0 becomes 1.
    StoreValue(HKEY_CURRENT_USER, kSettingsKey, "CtrlX", Sz("cut"));
    StoreValue(HKEY_CURRENT_USER, kSettingsKey, "Filer1", Sz("x.exe"));
    StoreValue(HKEY_CURRENT_USER, kSettingsKey, "Drive", Sz("q"));
    StoreValue(HKEY_CURRENT_USER, kSettingsKey, "DrvOther", Dword(0));
    ResetShellClasses();
    {
        // The inner block ends the window's life before the registry is read.
        CSettingsWindow window(GetModuleHandleA(nullptr));
        EXPECT_TRUE(SeedLikeTheInstall(window));
    }
    for (int i = 0; i < 26; ++i) {
        // 'A' plus i gives CtrlA to CtrlZ, read against kInstallTime in the same order.
        std::string name = std::string("Ctrl") + static_cast<char>('A' + i);
        EXPECT_EQ(Sz(kInstallTime[i]), ReadValue(HKEY_CURRENT_USER, kSettingsKey, name.c_str())) << name;
    }
    EXPECT_EQ(Sz(""), ReadValue(HKEY_CURRENT_USER, kSettingsKey, "Filer0"));
    EXPECT_EQ(Sz("exp"), ReadValue(HKEY_CURRENT_USER, kSettingsKey, "Filer1"));
    EXPECT_EQ(Sz(""), ReadValue(HKEY_CURRENT_USER, kSettingsKey, "Filer2"));
    EXPECT_EQ(Sz("cz"), ReadValue(HKEY_CURRENT_USER, kSettingsKey, "Drive")) << "the prefix's drives";
    EXPECT_EQ(Dword(1), ReadValue(HKEY_CURRENT_USER, kSettingsKey, "DrvOther"));
    DeleteTree(HKEY_CURRENT_USER, kSettingsKey);
    // Cleared after the test, since no fixture TearDown runs for a plain TEST.
    ResetShellClasses();
}

}  // namespace
