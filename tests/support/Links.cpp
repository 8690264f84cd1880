// Shortcut files read by the shell, by the bytes and by lnkinfo.
#include "support/Links.h"

#include <gtest/gtest.h>

#include <windows.h>
#include <shlobj.h>

#include <algorithm>
#include <cstring>

#include "common/Handles.h"
#include "support/BoxResponder.h"

namespace {

std::wstring Wide(const std::string& text) {
    wchar_t wide[MAX_PATH] = L"";
    // Converts with the ANSI code page into a buffer of MAX_PATH wide characters.
    MultiByteToWideChar(CP_ACP, 0, text.c_str(), -1, wide, MAX_PATH);
    return wide;
}

std::string Narrow(const std::wstring& text) {
    char narrow[4 * MAX_PATH] = "";
    // Gives four bytes for each wide character, so multi-byte characters have room.
    WideCharToMultiByte(CP_ACP, 0, text.c_str(), -1, narrow, sizeof narrow, nullptr, nullptr);
    return narrow;
}

LinkFields LoadedByTheShell(const std::string& linkPath) {
    LinkFields fields;
    CComPtr<IShellLinkA> link;
    CComPtr<IPersistFile> file;
    // The shell's link object reads the file through IPersistFile. Any failed step records one
    // failure and returns empty fields, so each field comparison fails too.
    if (FAILED(CoCreateInstance(CLSID_ShellLink, nullptr, CLSCTX_INPROC_SERVER, IID_IShellLinkA, link.Out())) ||
        FAILED(link->QueryInterface(IID_IPersistFile, file.Out())) ||
        FAILED(file->Load(Wide(linkPath).c_str(), STGM_READ))) {
        ADD_FAILURE() << "the shell cannot load " << Utf8(linkPath);
        return fields;
    }
    char text[MAX_PATH] = "";
    // SLGP_RAWPATH returns the path as stored, with environment strings not expanded.
    link->GetPath(text, MAX_PATH, nullptr, SLGP_RAWPATH);
    fields.target = text;
    link->GetWorkingDirectory(text, MAX_PATH);
    fields.workingDir = text;
    link->GetArguments(text, MAX_PATH);
    fields.arguments = text;
    return fields;
}

// The shell link format: a 76-byte header whose flags say which parts follow, the item list, the link
// information with the target's local path (ANSI), then counted strings (UTF-16 when flagged).
LinkFields ParsedFromTheBytes(const std::string& bytes) {
    // The readers give 0 or "" past the end of the bytes, so a truncated file yields empty fields.
    auto u16 = [&](size_t at) { return at + 2 <= bytes.size() ? *reinterpret_cast<const WORD*>(&bytes[at]) : 0u; };
    auto u32 = [&](size_t at) { return at + 4 <= bytes.size() ? *reinterpret_cast<const DWORD*>(&bytes[at]) : 0ul; };
    auto ansi = [&](size_t at) { return at < bytes.size() ? std::string(bytes.c_str() + at) : std::string(); };
    LinkFields fields;
    // The first DWORD is the header size, which must be 0x4C.
    if (u32(0) != 0x4C) return fields;
    const DWORD flags = u32(0x14);
    size_t at = 0x4C;
    // The item list is preceded by a 2-byte size that does not count itself, hence the extra 2.
    if (flags & 0x01) at += 2 + u16(at);  // HasLinkTargetIDList
    if (flags & 0x02) {                   // HasLinkInfo
        // When bit 0 of the LinkInfo flags at +8 is set, the offsets at +16 and +24 lead to the
        // local base path and the common suffix. The target is the two joined.
        if (u32(at + 8) & 1) fields.target = ansi(at + u32(at + 16)) + ansi(at + u32(at + 24));
        // The first DWORD of LinkInfo is its whole size, so this skips to the counted strings.
        at += u32(at);
    }
    const DWORD stringFlags[] = {0x04, 0x08, 0x10, 0x20, 0x40};  // name, relative path, working dir, arguments, icon
    for (DWORD flag : stringFlags) {
        if (!(flags & flag)) continue;
        // The count is in characters, so a UTF-16 string takes 2 * count bytes.
        size_t count = u16(at);
        at += 2;
        std::string text;
        if (flags & 0x80) {
            std::wstring wide(count, L'\0');
            // The string is copied only when it lies wholly inside the file; otherwise it stays
            // all NULs and becomes "".
            if (at + 2 * count <= bytes.size()) std::memcpy(&wide[0], &bytes[at], 2 * count);
            text = Narrow(wide);
            at += 2 * count;
        } else {
            text = bytes.substr(std::min(at, bytes.size()), count);
            at += count;
        }
        // Only the working directory and the arguments are kept; the other strings are read only
        // to move past them.
        if (flag == 0x10) fields.workingDir = text;
        if (flag == 0x20) fields.arguments = text;
    }
    return fields;
}

// The value of a "Name : value" line of lnkinfo's report, as code page 932; "" when the line is missing.
std::string ReportField(const std::string& report, const char* name) {
    // Takes the first line whose name follows a tab.
    size_t at = report.find(std::string("\t") + name);
    if (at == std::string::npos) return "";
    at = report.find(": ", at);
    if (at == std::string::npos) return "";
    at += 2;
    // On the last line find gives npos, and substr then takes the rest of the report.
    std::string utf8 = report.substr(at, report.find('\n', at) - at);
    wchar_t wide[4 * MAX_PATH] = L"";
    // The report is UTF-8; it is turned back into the ANSI code page so it compares like the other
    // readers.
    MultiByteToWideChar(CP_UTF8, 0, utf8.c_str(), -1, wide, 4 * MAX_PATH);
    return Narrow(wide);
}

std::string UnixPath(const std::string& path) {
    using ToUnix = char*(CDECL*)(const wchar_t*);
    // Looked up at run time; where kernel32 has no such export the path is "".
    void* entry = reinterpret_cast<void*>(GetProcAddress(GetModuleHandleA("kernel32"), "wine_get_unix_file_name"));
    auto toUnix = reinterpret_cast<ToUnix>(entry);
    char* unixPath = toUnix != nullptr ? toUnix(Wide(path).c_str()) : nullptr;
    std::string result = unixPath != nullptr ? unixPath : "";
    HeapFree(GetProcessHeap(), 0, unixPath);
    return result;
}

// Wine starts a Linux program without giving a process handle, so the report is written under another
// name and renamed when complete; the test waits for the final name.
LinkFields ParsedByLnkinfo(const CTempDir& temp, const std::string& linkPath) {
    LinkFields fields;
    // The counter gives each call its own copy and report, so a report from an earlier call is
    // never taken for this one.
    static int serial = 0;
    const std::string copy = temp.File("lnkinfo" + std::to_string(++serial) + ".lnk");  // an ASCII name
    const std::string report = copy + ".txt";
    CopyFileA(linkPath.c_str(), copy.c_str(), FALSE);
    // sh -c "lnkinfo -c windows-932 \"$1\" >\"$2.part\" 2>&1; mv \"$2.part\" \"$2\"" sh "<link>" "<report>"
    std::string command =
        "sh -c \"lnkinfo -c windows-932 \\\"$1\\\" >\\\"$2.part\\\" 2>&1; "
        "mv \\\"$2.part\\\" \\\"$2\\\"\" sh \"" +
        UnixPath(copy) + "\" \"" + UnixPath(report) + "\"";
    STARTUPINFOA startup = {};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION process = {};
    // Inside the shell, $1 is the link copy and $2 the report, both as Unix paths.
    if (!CreateProcessA("Z:\\bin\\sh", &command[0], nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup, &process)) {
        ADD_FAILURE() << "cannot start /bin/sh";
        return fields;
    }
    // Both handles are closed at once; the process is not waited on.
    if (process.hProcess != nullptr) CloseHandle(process.hProcess);
    if (process.hThread != nullptr) CloseHandle(process.hThread);
    // mv runs only after lnkinfo has finished, so the report appearing under its final name means
    // it is complete. The wait polls every 20 ms for up to 10 s.
    for (DWORD start = GetTickCount(); !FileExists(report) && GetTickCount() - start < 10000;) Sleep(20);
    std::string text = ReadFileBytes(report);
    EXPECT_NE(std::string::npos, text.find("Windows Shortcut information")) << "lnkinfo (liblnk-utils) said: " << text;
    // The fields go in LinkFields order: target, working directory, arguments.
    fields = {ReportField(text, "Local path"), ReportField(text, "Working directory"),
              ReportField(text, "Command line arguments")};
    return fields;
}

}  // namespace

void ExpectLink(const CTempDir& temp, const std::string& linkPath, const LinkFields& expected) {
    // Every failure below is tagged with the link's path.
    SCOPED_TRACE(Utf8(linkPath));
    const std::string bytes = ReadFileBytes(linkPath);
    ASSERT_FALSE(bytes.empty()) << "no link file";
    const struct {
        const char* reader;
        LinkFields fields;
    } readers[] = {{"shell", LoadedByTheShell(linkPath)},
                   {"bytes", ParsedFromTheBytes(bytes)},
                   {"lnkinfo", ParsedByLnkinfo(temp, linkPath)}};
    for (const auto& r : readers) {
        EXPECT_EQ(Utf8(expected.target), Utf8(r.fields.target)) << r.reader << ": target";
        EXPECT_EQ(Utf8(expected.workingDir), Utf8(r.fields.workingDir)) << r.reader << ": working directory";
        EXPECT_EQ(Utf8(expected.arguments), Utf8(r.fields.arguments)) << r.reader << ": arguments";
    }
}
