// The preview page: the extension list as stored, edited and saved, its 259-character limit, the image
// size fields and their refusals.
#include <string>
#include <vector>

#include "PageValues.h"
#include "settings/PageTable.h"
#include "settings/PreviewPage.h"
#include "support/BoxResponder.h"
#include "support/Dialogs.h"

namespace {

enum { kList = 1122, kExt = 1124, kAdd = 1125, kDelete = 1126, kWidth = 1127, kHeight = 1128 };

// Install values: the list holds only txt, with a width of 300 and a height of 400.
const ValueList kInstallValues = {
    {"AsTextExtList", Sz("txt;")}, {"ImageMaxWidth", Dword(300)}, {"ImageMaxHeight", Dword(400)}};
const char kAlreadyListed[] = "既に登録済みの拡張子です";
const char kTooLong[] = "拡張子の合計が 259 文字を超えるため追加できません";

// Error boxes of the page carry CVNSetup.exe as caption and a hand icon; each is answered with
// IDOK.
ExpectedBox Error(const char* text) { return {text, "CVNSetup.exe", MB_OK | MB_ICONHAND, IDOK}; }

class PreviewPageOnWin98 : public PageFixture {
protected:
    HWND Page() const { return PageWindow(kTabPreview); }
    // Reads every list item in display order. LB_GETTEXTLEN excludes the terminator, so the buffer
    // gets one extra char.
    std::vector<std::string> Lines() const {
        std::vector<std::string> lines;
        int count = static_cast<int>(SendDlgItemMessageA(Page(), kList, LB_GETCOUNT, 0, 0));
        for (int i = 0; i < count; ++i) {
            std::string line(SendDlgItemMessageA(Page(), kList, LB_GETTEXTLEN, i, 0), '\0');
            std::vector<char> text(line.size() + 1);
            SendDlgItemMessageA(Page(), kList, LB_GETTEXT, i, reinterpret_cast<LPARAM>(text.data()));
            lines.emplace_back(text.data());
        }
        return lines;
    }
    void Add(const char* text) {
        TypeText(Page(), kExt, text);
        Click(Page(), kAdd);
    }
};

TEST_F(PreviewPageOnWin98, ShowsStoredValuesSavesThemAndResetsToTheInstallValues) {
    const std::string longest = std::string(254, 'a') + ";bcd;";  // 259 characters
    const struct {
        const char* what;
        ValueList stored;
        std::vector<std::string> lines;
        const char* width;
        const char* height;
        ValueList saved;
    } rows[] = {
        {"nothing stored", {}, {"txt"}, "300", "400", kInstallValues},
        {"stored values",
         {{"AsTextExtList", Sz("log;txt;c;")}, {"ImageMaxWidth", Dword(640)}, {"ImageMaxHeight", Dword(1)}},
         {"c", "log", "txt"},
         "640",
         "1",
         {{"AsTextExtList", Sz("c;log;txt;")}, {"ImageMaxWidth", Dword(640)}, {"ImageMaxHeight", Dword(1)}}},
        {"no final semicolon",
         {{"AsTextExtList", Sz("txt;log")}},
         {"txt"},
         "300",
         "400",
         {{"AsTextExtList", Sz("txt;")}}},
        {"mistyped values",
         {{"AsTextExtList", Dword(1)},
          {"ImageMaxWidth", Sz("640")},
          {"ImageMaxHeight", Binary(std::string("\1\0\0\0", 4))}},
         {"txt"},
         "300",
         "400",
         kInstallValues},
        {"the longest list",
         {{"AsTextExtList", Sz(longest)}},
         {std::string(254, 'a'), "bcd"},
         "300",
         "400",
         {{"AsTextExtList", Sz(longest)}}},
        {"a list too long",
         {{"AsTextExtList", Sz(std::string(255, 'a') + ";bcd;")}},
         {"txt"},
         "300",
         "400",
         {{"AsTextExtList", Sz("txt;")}}},
        // Nine digits are what the fields hold; a larger size would be saved as another number.
        {"largest sizes",
         {{"ImageMaxWidth", Dword(999999999)}, {"ImageMaxHeight", Dword(999999999)}},
         {"txt"},
         "999999999",
         "999999999",
         {{"ImageMaxWidth", Dword(999999999)}, {"ImageMaxHeight", Dword(999999999)}}},
        {"sizes too large",
         {{"ImageMaxWidth", Dword(1000000000)}, {"ImageMaxHeight", Dword(0xFFFFFFFF)}},
         {"txt"},
         "300",
         "400",
         {{"ImageMaxWidth", Dword(300)}, {"ImageMaxHeight", Dword(400)}}},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        OpenWith(row.stored);
        EXPECT_EQ(row.lines, Lines());
        EXPECT_EQ(row.width, TextOf(Page(), kWidth));
        EXPECT_EQ(row.height, TextOf(Page(), kHeight));
        // Add needs text in kExt and Delete needs a selected line; neither is there right after
        // opening.
        EXPECT_FALSE(IsEnabledControl(Page(), kAdd));
        EXPECT_FALSE(IsEnabledControl(Page(), kDelete));
        ExpectSaved(row.saved);

        // Defaults of this page alone put the list back to txt and the sizes to 300 and 400.
        window->Tabs().Page(kTabPreview)->SetDefaults();
        EXPECT_EQ(std::vector<std::string>{"txt"}, Lines());
        ExpectSaved(kInstallValues);
    }
}

TEST_F(PreviewPageOnWin98, AddedExtensionsAreLowerCasedSortedAndSaved) {
    Open();
    TypeText(Page(), kExt, "Log");
    EXPECT_TRUE(IsEnabledControl(Page(), kAdd));
    Click(Page(), kAdd);
    // Log becomes log and is sorted before txt. The edit is then cleared, which greys Add again.
    EXPECT_EQ((std::vector<std::string>{"log", "txt"}), Lines());
    EXPECT_EQ("", TextOf(Page(), kExt));
    EXPECT_FALSE(IsEnabledControl(Page(), kAdd));
    ASSERT_TRUE(window->Apply(false));
    EXPECT_EQ(Sz("log;txt;"), Setting("AsTextExtList"));
}

TEST_F(PreviewPageOnWin98, AnExtensionListedInAnyCaseIsRefusedAndStaysTyped) {
    Open();
    // The duplicate check ignores case, so TXT matches the stored txt. The refused text stays in
    // the edit.
    CBoxResponder boxes{Error(kAlreadyListed)};
    Add("TXT");
    EXPECT_EQ(std::vector<std::string>{"txt"}, Lines());
    EXPECT_EQ("TXT", TextOf(Page(), kExt));
}

TEST_F(PreviewPageOnWin98, LowerCasingLeavesDoubleByteCharactersWhole) {
    // "ア" is 0x83 0x41: its second byte is an "A" that must not become "a".
    char text[] =
        "\x83\x41"
        "EXT\x83\x41";
    LowerExtension(text);
    EXPECT_STREQ(
        "\x83\x41"
        "ext\x83\x41",
        text);

    Open();
    // The added item keeps its double-byte character intact and is listed after txt.
    Add("\x83\x41"
        "TXT");
    EXPECT_EQ((std::vector<std::string>{"txt",
                                        "\x83\x41"
                                        "txt"}),
              Lines());
}

TEST_F(PreviewPageOnWin98, AnAdditionPastTheLongestListIsRefusedWhole) {
    // 250 a's plus ";txt;" is 255 characters. Adding bcd adds 4, for 259 in all.
    StoreValue(HKEY_CURRENT_USER, kSettingsKey, "AsTextExtList", Sz(std::string(250, 'a') + ";txt;"));  // 255
    Open();
    Add("bcd");  // 259 characters in all
    ASSERT_EQ(3u, Lines().size());
    {
        CBoxResponder boxes{Error(kTooLong)};
        // One more character plus its semicolon would make 261, so e is refused and stays typed.
        Add("e");
    }
    EXPECT_EQ(3u, Lines().size());
    EXPECT_EQ("e", TextOf(Page(), kExt));
    ASSERT_TRUE(window->Apply(false));
    // Saved sorted: the a's, then bcd, then txt.
    EXPECT_EQ(Sz(std::string(250, 'a') + ";bcd;txt;"), Setting("AsTextExtList"));

    // A typed text longer than the edit is read through is refused too, never cut.
    window->Tabs().Page(kTabPreview)->SetDefaults();
    CBoxResponder boxes{Error(kTooLong)};
    // 300 characters are refused with the length error, and none of them is added.
    Add(std::string(300, 'x').c_str());
    EXPECT_EQ(std::vector<std::string>{"txt"}, Lines());
}

TEST_F(PreviewPageOnWin98, DeleteRemovesTheSelectedLine) {
    StoreValue(HKEY_CURRENT_USER, kSettingsKey, "AsTextExtList", Sz("log;txt;"));
    Open();
    // Index 0 is log, the first line of the sorted list.
    ChooseList(Page(), kList, 0);
    EXPECT_TRUE(IsEnabledControl(Page(), kDelete));
    Click(Page(), kDelete);
    EXPECT_EQ(std::vector<std::string>{"txt"}, Lines());
    Click(Page(), kDelete);  // nothing selected any more: nothing happens
    EXPECT_EQ(std::vector<std::string>{"txt"}, Lines());
    ASSERT_TRUE(window->Apply(false));
    EXPECT_EQ(Sz("txt;"), Setting("AsTextExtList"));
}

TEST_F(PreviewPageOnWin98, ZeroOrEmptySizesRefuseOkOnTheTabOnShow) {
    const struct {
        const char* width;
        const char* height;
        const char* message;
    } rows[] = {{"", "400", "0 を幅に指定できません"},
                {"0", "0", "0 を幅に指定できません"},
                {"000", "400", "0 を幅に指定できません"},
                {"300", "0", "0 を高さに指定できません"},
                {"300", "", "0 を高さに指定できません"}};
    Open();
    for (const auto& row : rows) {
        SCOPED_TRACE(std::string(row.width) + " x " + row.height);
        TypeText(Page(), kWidth, row.width);
        TypeText(Page(), kHeight, row.height);
        {
            CBoxResponder boxes{Error(row.message)};
            // The save is refused after the error box is answered.
            EXPECT_FALSE(window->Apply(true));
        }
        EXPECT_EQ(kTabStartType, SelectedTab()) << "this page does not come forward";
        // A refused save writes none of this page's values.
        ExpectNoneWritten(kInstallValues);
    }
    // Leading zeros are allowed: 007 is saved as 7.
    TypeText(Page(), kWidth, "007");
    TypeText(Page(), kHeight, "5");
    ExpectSaved({{"ImageMaxWidth", Dword(7)}, {"ImageMaxHeight", Dword(5)}});
}

TEST_F(PreviewPageOnWin98, AStoredZeroWidthIsShownAndRefused) {
    StoreValue(HKEY_CURRENT_USER, kSettingsKey, "ImageMaxWidth", Dword(0));
    Open();
    // A stored 0 is not replaced by the default. It is shown as 0 and refused at the next save.
    EXPECT_EQ("0", TextOf(Page(), kWidth));
    CBoxResponder boxes{Error("0 を幅に指定できません")};
    EXPECT_FALSE(window->Apply(true));
}

TEST_F(PreviewPageOnWin98, SizeFieldsTakeNineDigitsOnly) {
    Open();
    for (int id : {kWidth, kHeight}) {
        SCOPED_TRACE(id);
        // The fields accept digits only, up to nine of them. This is why 999999999 is the largest
        // size they can show.
        EXPECT_NE(0, GetWindowLongA(GetDlgItem(Page(), id), GWL_STYLE) & ES_NUMBER);
        EXPECT_EQ(9, SendDlgItemMessageA(Page(), id, EM_GETLIMITTEXT, 0, 0));
    }
}

TEST_F(PreviewPageOnWin98, ButtonsFollowTheEditAndTheSelection) {
    Open();
    TypeText(Page(), kExt, "c");
    EXPECT_TRUE(IsEnabledControl(Page(), kAdd));
    TypeText(Page(), kExt, "");
    EXPECT_FALSE(IsEnabledControl(Page(), kAdd));
    ChooseList(Page(), kList, 0);
    EXPECT_TRUE(IsEnabledControl(Page(), kDelete));
    // Index -1 clears the selection, which greys Delete again.
    ChooseList(Page(), kList, -1);
    EXPECT_FALSE(IsEnabledControl(Page(), kDelete));
}

TEST_F(PreviewPageOnWin98, TheInstallSeedsTheInstallValues) {
    Open();
    ASSERT_TRUE(SeedLikeTheInstall(*window));
    ExpectSettings(kInstallValues);
}

}  // namespace
