// The file display page: the file limit and its refusals, the four check boxes, colours, tooltips and the
// number field's font.
#include "PageValues.h"
#include "settings/PageTable.h"
#include "settings/SettingsPage.h"
#include "support/BoxResponder.h"
#include "support/Dialogs.h"

namespace {

enum {
    kNumber = 1050,
    kSpin = 1051,
    kNumNote = 1052,
    kZeroNote = 1053,
    kOpenNote = 1054,
    kUpside = 1055,
    kHistory = 1056,
    kTogether = 1057,
    kMore = 1058
};

// The values the page saves when nothing usable is stored. They are also what SetDefaults restores
// and what the install seeds: a limit of 500, with only the history and "More" boxes checked.
const ValueList kInstallValues = {{"FileNum", Dword(500)},
                                  {"FileUpside", Dword(0)},
                                  {"FHistory", Dword(1)},
                                  {"FTogether", Dword(0)},
                                  {"More", Dword(1)}};
// Both texts are compared byte for byte with the box's text. The first appears only for 0 on the
// Win2k fixture; the second appears for any text the up-down cannot hold, on either fixture.
const char kUnlimitedOnWin2k[] = "Windows2000 の場合障害があるので無制限の指定はできません";
const char kNotANumber[] = "ファイル数には 0 から 999 までの数を指定してください";

class FileDisplayPage : public PageFixture {
protected:
    HWND Page() const { return PageWindow(kTabFileDisplay); }
    // The refusal as the user meets it: this tab in front, the number selected, then the box.
    ExpectedBox Refusal(const char* text) {
        // The lambda holds the checks made while the box is up. They confirm that the box comes
        // after this tab is brought forward and the number is selected, not before.
        return {text, "CVNSetup.exe", MB_OK | MB_ICONHAND, IDOK, [this] {
                    EXPECT_EQ(kTabFileDisplay, SelectedTab());
                    EXPECT_TRUE(IsWindowVisible(Page()));
                    EXPECT_FALSE(IsWindowVisible(PageWindow(kTabStartType)));
                    DWORD start = 0, end = 0;
                    SendDlgItemMessageA(Page(), kNumber, EM_GETSEL, reinterpret_cast<WPARAM>(&start),
                                        reinterpret_cast<LPARAM>(&end));
                    EXPECT_EQ(0u, start);
                    // Only the first character is selected: for "1000" the selection is 0 to 1. An
                    // empty field has nothing to select, so the end stays 0.
                    EXPECT_EQ(TextOf(Page(), kNumber).empty() ? 0u : 1u, end) << "the first character";
                }};
    }
    // OK is refused with the box, the number field has the focus again, and nothing at all is written.
    void ExpectRefusedOk(const char* text) {
        {
            // The responder sits in its own block so that the box is answered within Apply(true)
            // and the responder is gone before the focus is checked.
            CBoxResponder boxes{Refusal(text)};
            EXPECT_FALSE(window->Apply(true));
        }
        EXPECT_EQ(GetDlgItem(Page(), kNumber), GetFocus());
        // FileNum is left out here because callers check it themselves, against Missing() or the
        // stored value. Even CurPage must stay unwritten, so the refusal comes before any value is
        // saved.
        ExpectNoneWritten({{"FileUpside", {}}, {"FHistory", {}}, {"FTogether", {}}, {"More", {}}, {"CurPage", {}}});
    }
};
// These empty subclasses differ from FileDisplayPage only by name. The Win2k fixture refuses a
// limit of 0, and the Win98 fixture accepts it.
class FileDisplayPageOnWin98 : public FileDisplayPage {};
class FileDisplayPageOnWin2k : public FileDisplayPage {};

// Unusable values fall back to the install values one by one. Strings or binary data in place of a
// DWORD, a DWORD of two bytes, and limits over 999 all count as unusable. Flags are read by their
// lowest byte, so 0x2FF checks "More" and 0x300 clears the history box.
TEST_F(FileDisplayPageOnWin98, ShowsStoredValuesSavesThemAndResetsToTheInstallValues) {
    const struct {
        const char* what;
        ValueList stored;
        const char* number;
        bool upside, history, together, more;
        ValueList saved;
    } rows[] = {
        {"nothing stored", {}, "500", false, true, false, true, kInstallValues},
        {"stored values",
         {{"FileNum", Dword(0)},
          {"FileUpside", Dword(1)},
          {"FHistory", Dword(0)},
          {"FTogether", Dword(1)},
          {"More", Dword(0)}},
         "0",
         true,
         false,
         true,
         false,
         {{"FileNum", Dword(0)},
          {"FileUpside", Dword(1)},
          {"FHistory", Dword(0)},
          {"FTogether", Dword(1)},
          {"More", Dword(0)}}},
        {"mistyped values",
         {{"FileNum", Sz("12")},
          {"FileUpside", Sz("1")},
          {"FHistory", Binary(std::string(4, '\0'))},
          {"FTogether", Binary(std::string("\1\0\0\0", 4))},
          {"More", Sz("")}},
         "500",
         false,
         true,
         false,
         true,
         kInstallValues},
        {"number of two bytes",
         {{"FileNum", RegValue{true, REG_DWORD, std::string("\x05\x00", 2)}}},
         "500",
         false,
         true,
         false,
         true,
         {{"FileNum", Dword(500)}}},
        {"largest limit", {{"FileNum", Dword(999)}}, "999", false, true, false, true, {{"FileNum", Dword(999)}}},
        // Past what the up-down holds: 65536 would otherwise come back as 0, "unlimited".
        {"limit above 999", {{"FileNum", Dword(1000)}}, "500", false, true, false, true, {{"FileNum", Dword(500)}}},
        {"limit past 16 bits", {{"FileNum", Dword(65536)}}, "500", false, true, false, true, {{"FileNum", Dword(500)}}},
        {"flags by their lowest byte",
         {{"FileUpside", Dword(0x100)}, {"FHistory", Dword(0x300)}, {"More", Dword(0x2FF)}},
         "500",
         false,
         false,
         false,
         true,
         {{"FileUpside", Dword(0)}, {"FHistory", Dword(0)}, {"More", Dword(1)}}},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        OpenWith(row.stored);
        EXPECT_EQ(row.number, TextOf(Page(), kNumber));
        EXPECT_EQ(row.upside, IsCheckedBox(Page(), kUpside));
        EXPECT_EQ(row.history, IsCheckedBox(Page(), kHistory));
        EXPECT_EQ(row.together, IsCheckedBox(Page(), kTogether));
        EXPECT_EQ(row.more, IsCheckedBox(Page(), kMore));
        ExpectSaved(row.saved);

        // After the reset, saving writes the install values, whatever was stored. For example, the
        // "stored values" row goes from FileNum 0 back to 500.
        window->Tabs().Page(kTabFileDisplay)->SetDefaults();
        EXPECT_EQ("500", TextOf(Page(), kNumber));
        ExpectSaved(kInstallValues);
    }
}

TEST_F(FileDisplayPageOnWin98, UnlimitedIsAcceptedBeforeWindows2000) {
    Open();
    TypeText(Page(), kNumber, "0");
    ASSERT_TRUE(window->Apply(false));
    EXPECT_EQ(Dword(0), Setting("FileNum"));
}

// A stored 0 still loads and shows as "0". On the Win2k fixture it is refused only when OK is
// pressed, and nothing is written, so the stored 0 stays until a valid number is typed.
TEST_F(FileDisplayPageOnWin2k, UnlimitedIsRefusedWithThisTabBroughtForward) {
    StoreValue(HKEY_CURRENT_USER, kSettingsKey, "FileNum", Dword(0));
    Open();
    // The refusal starts from another tab, which shows that the refusal itself brings the file
    // display tab forward.
    ASSERT_EQ(kTabStartType, SelectedTab());
    ExpectRefusedOk(kUnlimitedOnWin2k);
    EXPECT_EQ(kTabFileDisplay, window->Tabs().Current());
    EXPECT_EQ(Dword(0), Setting("FileNum")) << "as it was stored";

    TypeText(Page(), kNumber, "1");
    ASSERT_TRUE(window->Apply(false));
    EXPECT_EQ(Dword(1), Setting("FileNum"));
}

TEST_F(FileDisplayPageOnWin98, ANumberTheUpDownCannotTakeIsRefusedNotSaved) {
    // The up-down answers such a text with an error flag beside its last good position; saving that
    // answer would write a limit of 65536 and more. OK is refused instead, on every Windows.
    Open();
    // After each refusal, another tab is selected again, so that every pass checks that the
    // refusal brings this tab forward.
    for (const char* text : {"", "1000", "99999"}) {
        SCOPED_TRACE(text);
        TypeText(Page(), kNumber, text);
        ExpectRefusedOk(kNotANumber);
        EXPECT_EQ(Missing(), Setting("FileNum"));
        window->Tabs().SelectPage(kTabStartType);
    }
    // A leading zero is accepted and saved as the plain number 42.
    TypeText(Page(), kNumber, "042");
    ASSERT_TRUE(window->Apply(false));
    EXPECT_EQ(Dword(42), Setting("FileNum"));
}

// An empty field is not read as 0, so on the Win2k fixture it gets the not-a-number text rather
// than the unlimited one.
TEST_F(FileDisplayPageOnWin2k, AnEmptyNumberIsRefusedAsNotANumber) {
    Open();
    TypeText(Page(), kNumber, "");
    ExpectRefusedOk(kNotANumber);
}

// The arrow keys sent to the edit field step the value through the up-down. The value is clamped
// at both ends of 0 to 999: "998" goes up to 999, and "999" stays at 999.
TEST_F(FileDisplayPageOnWin98, ArrowsStopAtZeroAndAt999) {
    Open();
    const struct {
        const char* typed;
        WPARAM key;
        const char* shown;
    } rows[] = {{"999", VK_UP, "999"}, {"998", VK_UP, "999"}, {"0", VK_DOWN, "0"}, {"1", VK_DOWN, "0"}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.typed);
        TypeText(Page(), kNumber, row.typed);
        SendDlgItemMessageA(Page(), kNumber, WM_KEYDOWN, row.key, 0);
        Pump();
        EXPECT_EQ(row.shown, TextOf(Page(), kNumber));
    }
}

TEST_F(FileDisplayPageOnWin98, LabelsAreColouredOnTheButtonFace) {
    Open();
    const struct {
        int id;
        COLORREF text;
    } rows[] = {{kNumNote, RGB(0, 0, 255)}, {kZeroNote, RGB(255, 0, 0)}, {kOpenNote, RGB(128, 0, 0)}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.id);
        // Each of the three notes has its own text colour. All three paint on the system button
        // face colour, with the button face brush.
        LabelPaint paint = PaintOf(Page(), row.id);
        EXPECT_EQ(row.text, paint.text);
        EXPECT_EQ(GetSysColor(COLOR_BTNFACE), paint.background);
        EXPECT_TRUE(paint.buttonFaceBrush);
    }
}

TEST_F(FileDisplayPageOnWin98, ExplainsHistoryAndTogether) {
    Open();
    EXPECT_EQ("メニュー選択による起動、コンテキストメニュー表示時にそのファイルを含むフォルダの履歴を取ります",
              TooltipOf(Page(), kHistory));
    EXPECT_EQ("出すメニュー項目を少なくするため作りました", TooltipOf(Page(), kTogether));
    // The number field has no tooltip, so TooltipOf gives an empty text.
    EXPECT_EQ("", TooltipOf(Page(), kNumber));
}

TEST_F(FileDisplayPageOnWin98, TheNumberIsShownInA14PointGothic) {
    Open();
    window->Tabs().SelectPage(kTabFileDisplay);  // the font comes when the page is first shown
    HFONT font = reinterpret_cast<HFONT>(SendDlgItemMessageA(Page(), kNumber, WM_GETFONT, 0, 0));
    LOGFONTA shown = {};
    ASSERT_NE(0, GetObjectA(font, sizeof shown, &shown));
    EXPECT_STREQ("ＭＳ ゴシック", shown.lfFaceName);
    EXPECT_EQ(SHIFTJIS_CHARSET, shown.lfCharSet);
    HDC dc = GetDC(Page());
    // A negative height asks for the character height. At 96 dpi, 14 points gives -MulDiv(14, 96,
    // 72) = -19.
    EXPECT_EQ(-MulDiv(14, GetDeviceCaps(dc, LOGPIXELSY), 72), shown.lfHeight);
    ReleaseDC(Page(), dc);
}

TEST_F(FileDisplayPageOnWin98, TheInstallSeedsTheInstallValues) {
    Open();
    // The seeded settings must equal the values the page saves when nothing is stored.
    ASSERT_TRUE(SeedLikeTheInstall(*window));
    ExpectSettings(kInstallValues);
}

}  // namespace
