// Turns a failed Win32 call into the error box "<call> Error Code =<code>"; the work always goes on.
#pragma once
#include <windows.h>

// Shows the report for the thread's last error; read before anything else can change it.
void ReportLastError(const char* callName);

// Reports when result is the call's failure value (0, null); true when the call succeeded.
template <typename T>
bool CheckCall(T result, const char* callName) {
    if (result) return true;
    ReportLastError(callName);
    return false;
}

// Calls that return a kernel handle fail with null or with INVALID_HANDLE_VALUE (CreateFile and its kin).
inline bool CheckCall(HANDLE result, const char* callName) {
    if (result != nullptr && result != INVALID_HANDLE_VALUE) return true;
    ReportLastError(callName);
    return false;
}

// For calls that return their error code (the registry functions): reports any code but 0.
void ReportCode(LONG code, const char* callName);

// The report text, for the tests and for callers that show it elsewhere.
void FormatErrorReport(char (&text)[244], const char* callName, DWORD code);
