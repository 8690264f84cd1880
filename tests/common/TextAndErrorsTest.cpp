// Double-byte aware searches, bounded formatting, and the error report of failed calls.
#include <gtest/gtest.h>

#include <cstdarg>
#include <cstring>
#include <string>

#include "common/DialogControls.h"
#include "common/ErrorReport.h"
#include "common/Text.h"
#include "support/BoxResponder.h"

namespace {

// LastPosOfChar returns the byte offset of the last backslash that is a character of its own, or
// -1; in the second row the 5C at offset 4 trails 95, so the answer is the drive's backslash at 2,
// and in the third the two katakana pairs before it put the separator at 9.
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

// Format fills the whole array: eight bytes hold "ab\cd" and its zero, but "abcd\efgh" needs ten
// bytes and leaves an empty string.
TEST(Format, TextThatDoesNotFitGivesFalseAndAnEmptyBuffer) {
    char small[8];
    EXPECT_TRUE(Format(small, "%s\\%s", "ab", "cd"));
    EXPECT_STREQ("ab\\cd", small);
    EXPECT_FALSE(Format(small, "%s\\%s", "abcd", "efgh"));
    EXPECT_STREQ("", small);
    char path[260];
    // 255 characters, the 12 of the file part and the zero make 268 bytes against 260.
    EXPECT_FALSE(Format(path, "%s\\CVNList.dll", std::string(255, 'd').c_str()));
    // Copy fits seven characters and the zero into eight bytes; eight characters fail and empty
    // the buffer.
    EXPECT_TRUE(Copy(small, "1234567"));
    EXPECT_FALSE(Copy(small, "12345678"));
    EXPECT_STREQ("", small);
}

// The text FormatTextV makes of format and the arguments, or "error" when it refuses the format.
std::string Formatted(const char* format, ...) {
    char text[64];
    va_list args;
    va_start(args, format);
    int length = FormatTextV(text, sizeof text, format, args);
    va_end(args);
    // A negative length means FormatTextV refused the format; otherwise the length is the
    // characters written, which every row keeps below 64.
    return length < 0 ? "error" : std::string(text, length);
}

// Rows cover widths, precisions, star arguments, signs and hex digits; a float, a pointer and a
// lone trailing percent are all refused.
TEST(FormatText, MakesThePrintfTextOfEveryConversionTheProgramUses) {
    const struct {
        std::string made;
        const char* expected;
    } rows[] = {
        {Formatted("%s|%5s|%-5s|%.2s|%.*s|", "ab", "ab", "ab", "abc", 1, "xyz"), "ab|   ab|ab   |ab|x|"},
        {Formatted("%d %i %d %d", 0, -42, 2147483647, -2147483647 - 1), "0 -42 2147483647 -2147483648"},
        {Formatted("%u %lu %ld", 4294967295u, 7ul, -7l), "4294967295 7 -7"},
        {Formatted("%x %X %02x,%02x %08X", 255, 255, 5, 0xab, 0x40003B6), "ff FF 05,ab 040003B6"},
        {Formatted("%5d|%-5d|%05d|%.3d|%*d|%-*d|", 42, 42, -42, 7, 3, 1, 3, 1), "   42|42   |-0042|007|  1|1  |"},
        {Formatted("Ctrl%c %c:[%s]", 'A', 'C', "ドライブ"), "CtrlA C:[ドライブ]"},
        {Formatted("\"%s\" \"%%l\"", "C:\\表\\a.exe"), "\"C:\\表\\a.exe\" \"%l\""},
        {Formatted("%.200s Error Code =%d", "CreateFile", 5), "CreateFile Error Code =5"},
        {Formatted("%f", 1.5), "error"},
        {Formatted("%p", nullptr), "error"},
        {Formatted("50%"), "error"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(Utf8(row.expected));
        EXPECT_EQ(row.expected, row.made);
    }
}

TEST(FormatText, NeverWritesPastTheBufferAndAlwaysEndsIt) {
    char text[8];
    std::memset(text, 'x', sizeof text);
    // The return counts all six characters, but only three and the zero are written, and the bytes
    // past the size stay 'x'.
    EXPECT_EQ(6, FormatText(text, 4, "%s", "abcdef"));  // the whole length, as vsnprintf
    EXPECT_EQ(std::string("abc\0xxxx", 8), std::string(text, 8));
    std::memset(text, 'x', sizeof text);
    EXPECT_EQ(6, FormatText(text, 4, "%6d", 1));
    EXPECT_EQ(std::string("   \0xxxx", 8), std::string(text, 8));
    std::memset(text, 'x', sizeof text);
    // With a size of 1 only the zero fits.
    EXPECT_EQ(3, FormatText(text, 1, "%s", "abc"));
    EXPECT_EQ(std::string("\0xxxxxxx", 8), std::string(text, 8));
    // A size of 0 writes nothing at all, not even a zero, yet the length is still returned.
    EXPECT_EQ(3, FormatText(text + 1, 0, "abc"));
    EXPECT_EQ(std::string("\0xxxxxxx", 8), std::string(text, 8));
    // A refused format returns -1 and leaves an empty string.
    EXPECT_EQ(-1, FormatText(text, sizeof text, "ab%f", 1.0));
    EXPECT_STREQ("", text);
}

TEST(ErrorReport, FailedDestroyWindowShowsCallNameAndCode) {
    // Windows answers DestroyWindow on an invalid handle with 1400; Wine answers 5 for any handle that
    // is not the calling thread's, so the failure is set up as Windows reports it.
    CBoxResponder boxes{{"DestroyWindow Error Code =1400", "CVNSetup.exe", MB_OK | MB_ICONHAND, IDOK}};
    SetLastError(ERROR_INVALID_WINDOW_HANDLE);
    // CheckCall with a false result shows the call name with the last error and returns false.
    EXPECT_FALSE(CheckCall(FALSE, "DestroyWindow"));
}

TEST(ErrorReport, ControlCallOnAGoneWindowReportsTheSystemsCode) {
    CBoxResponder boxes{{"SetWindowText Error Code =1400", "CVNSetup.exe", MB_OK | MB_ICONHAND, IDOK}};
    HWND gone = CreateWindowExA(0, "STATIC", "", WS_POPUP, 0, 0, 1, 1, nullptr, nullptr, nullptr, nullptr);
    DestroyWindow(gone);
    // SetText on a destroyed window fails, and the report carries the system's code 1400.
    CDialogControls(gone).SetText(0, "x");  // no such dialog, so no such control
}

TEST(ErrorReport, SuccessAndCodeZeroShowNothing) {
    CBoxResponder none;
    EXPECT_TRUE(CheckCall(TRUE, "SetWindowText"));
    // Neither a true result nor a code of zero may show any box.
    ReportCode(ERROR_SUCCESS, "RegDeleteKey");
}

TEST(ErrorReport, ReportCodeShowsTheGivenCode) {
    CBoxResponder boxes{{"RegDeleteKey Error Code =5", "CVNSetup.exe", MB_OK | MB_ICONHAND, IDOK}};
    // The last error is cleared first, so the 5 in the box can only come from the argument.
    SetLastError(0);
    ReportCode(ERROR_ACCESS_DENIED, "RegDeleteKey");
}

}  // namespace
