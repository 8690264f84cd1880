// The environment report CVNEnv.txt on the desktop: Windows, Internet Explorer, user, screen and every
// settings value, written for support on a click of the Other page.
#pragma once
#include <windows.h>

class CStrList;

constexpr size_t kReportLineSize = 260;  // every line, with its terminating zero

// Asks before replacing an existing report and tells the user where it went or why it could not be
// written. owner is the window the boxes belong to.
void WriteEnvironmentReport(HWND owner, int windowsKind);

// One report line, cut at a character boundary and ended with "..." when it would not fit its buffer.
void AddReportLine(CStrList& lines, const char* format, ...) __attribute__((format(printf, 2, 3)));

// The names of the Internet Explorer releases that the three registry texts identify; every matching
// row of the release table adds its line.
void AddBrowserNameLines(CStrList& lines, const char* version, const char* build, const char* iver);

// The line of one settings value: texts (REG_SZ) quoted, numbers (REG_DWORD) in decimal; other types
// give no line. A name or text that holds a byte below 0x20 (a line break, a tab) is written escaped, in
// a line marked "=escaped:" (name=escaped:"text"): such a byte as \r, \n, \t or \xNN (two upper-case hex
// digits), a backslash as \\. Every other line, every path, shows its backslashes as they are.
void AddSettingLine(CStrList& lines, const char* name, DWORD type, const BYTE* data, DWORD size);
