// Double-byte aware searches, bounded formatting, and the error report of failed calls.
#include <gtest/gtest.h>

#include "common/DialogControls.h"
#include "common/ErrorReport.h"
#include "common/Text.h"
#include "support/BoxResponder.h"

namespace {

TEST(LastPosOfChar, TrailBytesAreNotBackslashes) {
    const struct {
        const char* text;
        int expected;
    } rows[] = {
        {"C:\\dir\\表", 6},  // 表 is 95 5C: its trail byte is no separator
        {"C:\\\x95\x5c"
         "a",
         2},
        {"C:\\ソフト\\能", 9},  // ソ 83 5C, 能 94 5C
        {"noslash", -1},
        {"", -1},
        {"C:\\dir\\", 6},
        {"\\\\server\\share", 8},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(Utf8(row.text));
        EXPECT_EQ(row.expected, LastPosOfChar(row.text, '\\'));
    }
}

TEST(Format, TextThatDoesNotFitGivesFalseAndAnEmptyBuffer) {
    char small[8];
    EXPECT_TRUE(Format(small, "%s\\%s", "ab", "cd"));
    EXPECT_STREQ("ab\\cd", small);
    EXPECT_FALSE(Format(small, "%s\\%s", "abcd", "efgh"));
    EXPECT_STREQ("", small);
    char path[260];
    EXPECT_FALSE(Format(path, "%s\\CVNList.dll", std::string(255, 'd').c_str()));
    EXPECT_TRUE(Copy(small, "1234567"));
    EXPECT_FALSE(Copy(small, "12345678"));
    EXPECT_STREQ("", small);
}

TEST(ErrorReport, FailedDestroyWindowShowsCallNameAndCode) {
    // Windows answers DestroyWindow on an invalid handle with 1400; Wine answers 5 for any handle that
    // is not the calling thread's, so the failure is set up as Windows reports it.
    CBoxResponder boxes{{"DestroyWindow Error Code =1400", "CVNSetup.exe", MB_OK | MB_ICONHAND, IDOK}};
    SetLastError(ERROR_INVALID_WINDOW_HANDLE);
    EXPECT_FALSE(CheckCall(FALSE, "DestroyWindow"));
}

TEST(ErrorReport, ControlCallOnAGoneWindowReportsTheSystemsCode) {
    CBoxResponder boxes{{"SetWindowText Error Code =1400", "CVNSetup.exe", MB_OK | MB_ICONHAND, IDOK}};
    HWND gone = CreateWindowExA(0, "STATIC", "", WS_POPUP, 0, 0, 1, 1, nullptr, nullptr, nullptr, nullptr);
    DestroyWindow(gone);
    CDialogControls(gone).SetText(0, "x");  // no such dialog, so no such control
}

TEST(ErrorReport, SuccessAndCodeZeroShowNothing) {
    CBoxResponder none;
    EXPECT_TRUE(CheckCall(TRUE, "SetWindowText"));
    ReportCode(ERROR_SUCCESS, "RegDeleteKey");
}

TEST(ErrorReport, ReportCodeShowsTheGivenCode) {
    CBoxResponder boxes{{"RegDeleteKey Error Code =5", "CVNSetup.exe", MB_OK | MB_ICONHAND, IDOK}};
    SetLastError(0);
    ReportCode(ERROR_ACCESS_DENIED, "RegDeleteKey");
}

}  // namespace
