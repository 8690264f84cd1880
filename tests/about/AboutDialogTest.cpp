// The version window: what it shows, its fonts and colours, and how it ends.
#include <gtest/gtest.h>

#include "about/AboutDialog.h"
#include "support/Dialogs.h"
#include "support/Process.h"
#include "support/WindowChecks.h"

namespace {

// The control ids of the version window: kDescription, kCredit, kMail, kHomePage and kOk follow
// kVersion, so they are 1251 to 1255.
enum { kName = 1201, kVersion = 1250, kDescription, kCredit, kMail, kHomePage, kOk };

// Reads back the font a control was given through WM_GETFONT. The LOGFONTA is zeroed first, so if
// GetObjectA fails, the face name is "" and the height is 0, and the checks fail rather than pass
// by chance.
LOGFONTA FontOf(HWND dialog, int id) {
    LOGFONTA font = {};
    HGDIOBJ handle = reinterpret_cast<HGDIOBJ>(SendDlgItemMessageA(dialog, id, WM_GETFONT, 0, 0));
    GetObjectA(handle, sizeof font, &font);
    return font;
}

// Font height in logical units for a point size, negative so that it means character height. At 96
// dots per inch, 18 points give -MulDiv(18, 96, 72) = -24, and 13 points give -17, since MulDiv
// rounds 17.33.
LONG HeightOfPoints(HWND window, int points) {
    HDC dc = GetDC(window);
    LONG height = -MulDiv(points, GetDeviceCaps(dc, LOGPIXELSY), 72);
    ReleaseDC(window, dc);
    return height;
}

TEST(AboutDialog, ShowsTheProductAndVersionInLargeFonts) {
    CAboutDialog about(GetModuleHandleA(nullptr));
    HWND dialog = about.Window();
    ASSERT_NE(nullptr, dialog);
    // The constructor only makes the window; the message loop shows it, so it must still be hidden
    // here.
    EXPECT_FALSE(IsWindowVisible(dialog)) << "the loop shows it";
    char title[64] = "";
    GetWindowTextA(dialog, title, sizeof title);
    EXPECT_STREQ("Corvane のバージョン情報", title);
    EXPECT_EQ("Corvane", TextOf(dialog, kName));
    EXPECT_EQ("Ver.1.91", TextOf(dialog, kVersion));
    EXPECT_EQ("マルチメディア対応メニュー型多機能ファイラです", TextOf(dialog, kDescription));
    const struct {
        int id;
        int points;
    } fonts[] = {{kName, 18}, {kVersion, 13}};
    // Both large labels must share the face and the Shift JIS character set, with the height this
    // display's DPI gives for their point size.
    for (const auto& row : fonts) {
        LOGFONTA font = FontOf(dialog, row.id);
        EXPECT_EQ(HeightOfPoints(dialog, row.points), font.lfHeight) << row.id;
        EXPECT_EQ(SHIFTJIS_CHARSET, font.lfCharSet) << row.id;
        EXPECT_STREQ("ＭＳ Ｐゴシック", font.lfFaceName) << row.id;
    }
}

TEST(AboutDialog, LinksAndCreditAreBlueAndExplainThemselves) {
    CAboutDialog about(GetModuleHandleA(nullptr));
    HWND dialog = about.Window();
    const struct {
        int id;
        COLORREF color;
        const char* tooltip;
    } rows[] = {
        {kName, GetSysColor(COLOR_WINDOWTEXT), ""},
        {kDescription, RGB(0, 128, 0), ""},
        {kCredit, RGB(0, 0, 255), "私の詳細は秘密です"},
        {kMail, RGB(0, 0, 255), "ダブルクリックすると作者にメールが送れます"},
        {kHomePage, RGB(0, 0, 255), "ダブルクリックするとホームページに飛びます"},
    };
    // An empty tooltip means the control has none. kName is checked too, so that it stays in the
    // ordinary window text colour while the others are coloured.
    for (const auto& row : rows) {
        SCOPED_TRACE(row.id);
        EXPECT_EQ(row.color, LabelTextColor(dialog, row.id));
        EXPECT_EQ(row.tooltip, TooltipOf(dialog, row.id));
    }
    // The links name no real person or address.
    EXPECT_NE(std::string::npos, TextOf(dialog, kMail).find("corvane.example"));
    EXPECT_NE(std::string::npos, TextOf(dialog, kHomePage).find("corvane.example"));
}

TEST(AboutDialog, OkAndTheCloseBoxBothEndTheLoop) {
    const struct {
        UINT msg;
        WPARAM wp;
    } ways[] = {{WM_COMMAND, MAKEWPARAM(kOk, BN_CLICKED)}, {WM_SYSCOMMAND, SC_CLOSE}};
    // A fresh window for each way, because ending the loop finishes with the first one; both the
    // OK click and SC_CLOSE must make RunLoopAfter report true.
    for (const auto& way : ways) {
        SCOPED_TRACE(way.msg);
        CAboutDialog about(GetModuleHandleA(nullptr));
        ShowWindow(about.Window(), SW_SHOWNORMAL);
        EXPECT_TRUE(RunLoopAfter(about.Window(), way.msg, way.wp));
    }
}

// Runs the real process with the mode word "about", finds its window by title, clicks OK and waits
// for the process to end.
TEST(AboutMode, ShowsTheWindowAndEndsOnOk) {
    CSetupProcess about("about");
    HWND window = about.WaitForWindow("Corvane のバージョン情報");
    ASSERT_NE(nullptr, window);
    char version[32] = "";
    SendDlgItemMessageA(window, kVersion, WM_GETTEXT, sizeof version, reinterpret_cast<LPARAM>(version));
    EXPECT_STREQ("Ver.1.91", version);
    SendDlgItemMessageA(window, kOk, BM_CLICK, 0, 0);
    // Starts at 99 so that an exit code that is never filled in still fails the check for 0.
    DWORD code = 99;
    ASSERT_TRUE(about.WaitForExit(code));
    EXPECT_EQ(0u, code);
}

}  // namespace
