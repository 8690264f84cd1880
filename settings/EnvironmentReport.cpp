// Environment report.
#include "settings/EnvironmentReport.h"

#include <shlobj.h>

#include <algorithm>
#include <cstdarg>
#include <cstring>
#include <string>
#include <vector>

#include "common/ErrorReport.h"
#include "common/Handles.h"
#include "common/MessageBoxes.h"
#include "common/Path.h"
#include "common/RegistryKey.h"
#include "common/Shell.h"
#include "common/StrList.h"
#include "common/Text.h"
#include "product/InstallContext.h"
#include "product/ProductNames.h"

namespace {

const char kReportName[] = "CVNEnv.txt";
const char kCutMark[] = "...";

// Cuts text to at most maxBytes without splitting a double-byte character.
void CutAtCharacter(char* text, size_t maxBytes) {
    size_t end = 0;
    while (text[end] != '\0') {
        size_t step = static_cast<size_t>(NextChar(text + end) - (text + end));
        if (end + step > maxBytes) break;
        end += step;
    }
    text[end] = '\0';
}

// A byte below 0x20 in a value would end the report's line early and could start lines that look like
// the report's own. No trail byte of a double-byte character is that small.
bool HasControlByte(const char* text) {
    for (const char* at = text; *at != '\0'; ++at) {
        if (static_cast<unsigned char>(*at) < 0x20) return true;
    }
    return false;
}

// Appends text with each byte below 0x20 as \r, \n, \t or \xNN and each backslash doubled, so that every
// escape reads one way; a double-byte character is copied whole (its trail byte may be 0x5C). starts
// gets the offset of every character or escape, the places where the line may be cut.
void AppendEscaped(std::string& line, std::vector<size_t>& starts, const char* text) {
    for (const char* at = text; *at != '\0';) {
        starts.push_back(line.size());
        // A lead byte before a control byte is no character with it: the control byte is escaped next.
        if (NextChar(at) == at + 2 && static_cast<unsigned char>(at[1]) >= 0x20) {
            line.append(at, 2);
            at += 2;
            continue;
        }
        unsigned char byte = static_cast<unsigned char>(*at++);
        char escape[8];
        if (byte == '\r') {
            line += "\\r";
        } else if (byte == '\n') {
            line += "\\n";
        } else if (byte == '\t') {
            line += "\\t";
        } else if (byte < 0x20) {
            if (Format(escape, "\\x%02X", byte)) line += escape;  // four bytes: always fits
        } else if (byte == '\\') {
            line += "\\\\";
        } else {
            line += static_cast<char>(byte);
        }
    }
}

void AppendPlain(std::string& line, std::vector<size_t>& starts, const char* text) {
    for (const char* at = text; *at != '\0'; ++at) {
        starts.push_back(line.size());
        line += *at;
    }
}

// A line whose name or text holds a byte below 0x20, as name=escaped:"text" (quoted) or name=escaped:text,
// with name and text escaped; cut like every line, but never inside an escape.
void AddEscapedLine(CStrList& lines, const char* name, const char* text, bool quoted) {
    std::string line;
    std::vector<size_t> starts;
    AppendEscaped(line, starts, name);
    AppendPlain(line, starts, quoted ? "=escaped:\"" : "=escaped:");
    AppendEscaped(line, starts, text);
    if (quoted) AppendPlain(line, starts, "\"");
    if (line.size() >= kReportLineSize) {
        size_t cut = 0;
        for (size_t start : starts) {
            if (start > kReportLineSize - sizeof kCutMark) break;
            cut = start;
        }
        line.resize(cut);
        line += kCutMark;
    }
    lines.Add(line.c_str());
}

const char* SystemLine(int windowsKind, DWORD minorVersion) {
    switch (windowsKind) {
    case kWindows95: return "OS=Windows 95";
    case kWindows98: return minorVersion >= 90 ? "OS=Windows Me" : "OS=Windows 98";
    case kWindowsNT4: return "OS=Windows NT4.0";
    case kWindows2000: return "OS=Windows 2000";
    default: return nullptr;
    }
}

void AddBrowserLines(CStrList& lines) {
    char version[260] = "";
    char build[260] = "";
    char iver[260] = "";
    CRegistryKey browser(HKEY_LOCAL_MACHINE, "Software\\Microsoft\\Internet Explorer", KEY_QUERY_VALUE, false);
    browser.ReadText("Version", sizeof version, version);
    browser.ReadText("Build", sizeof build, build);
    browser.ReadText("IVer", sizeof iver, iver);
    AddBrowserNameLines(lines, version, build, iver);
    AddReportLine(lines, "IEVersion=\"%s\"", version);
    AddReportLine(lines, "IEBuild=\"%s\"", build);
    AddReportLine(lines, "IEIVer=\"%s\"", iver);
}

// Every value of the settings key but the tray's window handle, in the order the registry lists them.
// The buffers take the longest name and the largest data of the key, so that no value ends the list.
void AddSettingsLines(CStrList& lines) {
    CRegistryKey settings(HKEY_CURRENT_USER, kSettingsKeyPath, KEY_READ, false);
    DWORD longestName = 0;
    DWORD largestData = 0;
    if (!settings.ValueLimits(longestName, largestData)) return;
    std::vector<char> name(2 * longestName + 1);  // counted in characters, which may take two bytes
    std::vector<BYTE> data(largestData + 2);      // room for a zero after a text stored without one
    for (DWORD index = 0;; ++index) {
        std::fill(data.begin(), data.end(), 0);
        DWORD type = REG_NONE;
        DWORD size = largestData;
        if (!settings.Enumerate(index, name.data(), static_cast<DWORD>(name.size()), type, data.data(), size)) break;
        if (lstrcmpiA(name.data(), "CVNTrayHandle") == 0) continue;
        AddSettingLine(lines, name.data(), type, data.data(), size);
    }
}

void BuildReport(CStrList& lines, int windowsKind) {
    OSVERSIONINFOA version = {};
    version.dwOSVersionInfoSize = sizeof version;        // 148
    CheckCall(GetVersionExA(&version), "GetVersionEx");  // on failure the report shows zeros
    if (const char* system = SystemLine(windowsKind, version.dwMinorVersion)) lines.Add(system);
    AddReportLine(lines, "MajorVersion=%d", static_cast<int>(version.dwMajorVersion));
    AddReportLine(lines, "MinorVersion=%d", static_cast<int>(version.dwMinorVersion));
    AddReportLine(lines, "BuildNumber=%08X", static_cast<unsigned>(version.dwBuildNumber));
    AddReportLine(lines, "Description=\"%s\"", version.szCSDVersion);
    AddBrowserLines(lines);

    char user[257] = "";
    DWORD userSize = sizeof user;
    if (!GetUserNameA(user, &userSize)) user[0] = '\0';
    AddReportLine(lines, "UserName=\"%s\"", user);
    AddReportLine(lines, "SM_CXSCREEN=%d", GetSystemMetrics(SM_CXSCREEN));
    AddReportLine(lines, "SM_CYSCREEN=%d", GetSystemMetrics(SM_CYSCREEN));
    AddSettingsLines(lines);
}

void ReportNotWritten(HWND owner, const char* path) {
    char message[MAX_PATH + 40];
    if (!Format(message, "%s を作成できませんでした", path) &&
        !Format(message, "%s を作成できませんでした", kReportName))
        message[0] = '\0';
    ErrorBox(owner, message);
}

}  // namespace

void AddReportLine(CStrList& lines, const char* format, ...) {
    char line[kReportLineSize];
    va_list args;
    va_start(args, format);
    int length = FormatTextV(line, sizeof line, format, args);
    va_end(args);
    if (length < 0) return;
    if (static_cast<size_t>(length) >= sizeof line) {
        CutAtCharacter(line, sizeof line - sizeof kCutMark);
        size_t kept = std::strlen(line);  // the cut left room for the mark and its zero
        std::memcpy(line + kept, kCutMark, sizeof kCutMark);
    }
    lines.Add(line);
}

void AddBrowserNameLines(CStrList& lines, const char* version, const char* build, const char* iver) {
    const struct {
        const char* version;  // null: any
        const char* build;
        const char* iver;
        const char* line;
    } kReleases[] = {
        {nullptr, nullptr, "100", "IE=1.0(Plus!)"},
        {nullptr, "520", "102", "IE=2.0(95)"},
        {nullptr, "", "101", "IE=2.0(NT)"},
        {"", "1155", nullptr, "IE=3.0"},
        {"", "1158", nullptr, "IE=3.0(OSR2)"},
        {"", "1215", nullptr, "IE=3.01"},
        {"", "1300", nullptr, "IE=3.02"},
        {"4.71.544", nullptr, nullptr, "IE=4.0(PP1)"},
        {"4.71.1008.3", nullptr, nullptr, "IE=4.0(PP2)"},
        {"4.71.1712.6", nullptr, nullptr, "IE=4.0"},
        {"4.72.2106.8", nullptr, nullptr, "IE=4.01"},
        {"4.72.3110.8", nullptr, nullptr, "IE=4.0(SP1)"},
        {"5.00.0518.10", nullptr, nullptr, "IE=5.0(BETA1)"},
        {"5.00.0910.1309", nullptr, nullptr, "IE=5.0(BETA2)"},
    };
    auto matches = [](const char* wanted, const char* actual) {
        return wanted == nullptr || std::strcmp(wanted, actual) == 0;
    };
    for (const auto& release : kReleases) {
        if (matches(release.version, version) && matches(release.build, build) && matches(release.iver, iver))
            lines.Add(release.line);
    }
}

void AddSettingLine(CStrList& lines, const char* name, DWORD type, const BYTE* data, DWORD size) {
    const char* text = reinterpret_cast<const char*>(data);
    DWORD number = 0;
    char shown[16];
    switch (type) {
    case REG_SZ:
        if (HasControlByte(name) || HasControlByte(text)) {
            AddEscapedLine(lines, name, text, true);
            return;
        }
        AddReportLine(lines, "%s=\"%s\"", name, text);
        return;
    case REG_DWORD:
        std::memcpy(&number, data, size < sizeof number ? size : sizeof number);
        if (HasControlByte(name)) {
            if (Format(shown, "%d", static_cast<int>(number))) AddEscapedLine(lines, name, shown, false);
            return;
        }
        AddReportLine(lines, "%s=%d", name, static_cast<int>(number));
        return;
    default: return;  // binary data and the rest are no text a reader could use
    }
}

void WriteEnvironmentReport(HWND owner, int windowsKind) {
    CComPtr<IMalloc> allocator;
    CheckCall(SUCCEEDED(ShellGetMalloc(reinterpret_cast<IMalloc**>(allocator.Out()))), "SHGetMalloc");
    char desktop[MAX_PATH] = "";
    if (allocator) SpecialFolder(allocator.Get(), CSIDL_DESKTOP, desktop, owner);
    char path[MAX_PATH];
    if (desktop[0] == '\0' || !Format(path, "%s\\%s", desktop, kReportName)) {
        ReportNotWritten(owner, kReportName);
        return;
    }
    if (GetFileAttributesA(path) != INVALID_FILE_ATTRIBUTES &&
        QuestionBox(owner, "CVNEnv.txt を置き換えていいですか") != IDYES)
        return;

    CStrList lines;
    BuildReport(lines, windowsKind);
    if (!lines.SaveToFile(path)) {
        ReportNotWritten(owner, path);
        return;
    }
    char done[MAX_PATH + 40];
    InfoBox(owner, Format(done, "%s を作成しました", path) ? done : "CVNEnv.txt を作成しました");
}
