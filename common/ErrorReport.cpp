// The error report of failed Win32 calls.
#include "common/ErrorReport.h"

#include "common/MessageBoxes.h"
#include "common/Text.h"

void FormatErrorReport(char (&text)[244], const char* callName, DWORD code) {
    // Call names are short; a name that would not fit still gives a report, cut to the buffer.
    if (!Format(text, "%s Error Code =%d", callName, static_cast<int>(code)) &&
        !Format(text, "%.200s Error Code =%d", callName, static_cast<int>(code)))
        text[0] = '\0';
}

void ReportLastError(const char* callName) {
    DWORD code = GetLastError();
    char text[244];
    FormatErrorReport(text, callName, code);
    ErrorBox(text);
}

void ReportCode(LONG code, const char* callName) {
    if (code == ERROR_SUCCESS) return;
    char text[244];
    FormatErrorReport(text, callName, static_cast<DWORD>(code));
    ErrorBox(text);
}
