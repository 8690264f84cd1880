// The shipped binaries load on every Windows the product is for: each function they import must be one
// that Windows 95 and NT 4.0 (with Internet Explorer 4's shell) export. The import tables are read from
// the files in the product folder, as the system's loader reads them.
#include <gtest/gtest.h>

#include <windows.h>

#include <algorithm>
#include <cctype>
#include <fstream>
#include <iterator>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "support/Process.h"

namespace {

// What the binaries may import, by library. A function not named here fails the test until someone has
// checked that the oldest Windows has it, and added it to its group.
const std::map<std::string, std::set<std::string>> kAllowed = {
    // Win32 API of Windows 95 and NT 4.0: the Platform SDK pages give "Windows 95" and "Windows NT 3.1"
    // (or 3.5, 4.0) as the minimum. The W functions are the stubs that Windows 95's kernel32 exports
    // (the Microsoft Layer for Unicode's list): they load, and the runtime only calls them on NT.
    {"kernel32.dll",
     {"CloseHandle", "CompareStringA", "CopyFileA", "CreateDirectoryA", "CreateEventA", "CreateFileA",
      "CreateMutexA", "CreateProcessA", "CreateSemaphoreA", "CreateSemaphoreW", "DeleteCriticalSection",
      "DeleteFileA", "DisableThreadLibraryCalls", "EnterCriticalSection", "ExitProcess", "FindClose",
      "FindFirstFileA", "FindNextFileA", "FlushFileBuffers", "FreeLibrary", "GetCommandLineA",
      "GetComputerNameA", "GetCurrentDirectoryA", "GetCurrentProcess", "GetCurrentProcessId",
      "GetCurrentThreadId", "GetDiskFreeSpaceA", "GetDriveTypeA", "GetFileAttributesA", "GetFileSize", "GetFileTime",
      "GetFullPathNameA", "GetLastError", "GetLocaleInfoA", "GetLogicalDriveStringsA", "GetLogicalDrives",
      "GetModuleFileNameA", "GetModuleHandleA", "GetModuleHandleW", "GetPrivateProfileStringA",
      "GetProcAddress", "GetShortPathNameA", "GetStartupInfoA", "GetSystemDirectoryA", "GetTempPathA",
      "GetTickCount", "GetVersion", "GetVersionExA", "GetVolumeInformationA", "GetWindowsDirectoryA",
      "GlobalAlloc", "GlobalFree", "GlobalLock", "GlobalUnlock", "InitializeCriticalSection",
      "IsDBCSLeadByte", "IsDBCSLeadByteEx", "LeaveCriticalSection", "LoadLibraryA", "LoadLibraryExA",
      "LoadLibraryW", "LocalAlloc", "LocalFree", "MoveFileA", "MoveFileExA", "MulDiv", "MultiByteToWideChar",
      "OpenMutexA", "OpenProcess", "ReadFile", "ReleaseMutex", "ReleaseSemaphore", "RemoveDirectoryA",
      "SetCurrentDirectoryA", "SetErrorMode", "SetFileAttributesA", "SetFilePointer", "SetLastError",
      "SetUnhandledExceptionFilter", "Sleep", "TerminateProcess", "TlsAlloc", "TlsFree", "TlsGetValue",
      "TlsSetValue", "VirtualProtect", "VirtualQuery", "WaitForSingleObject", "WideCharToMultiByte",
      "WriteFile", "WritePrivateProfileStringA", "lstrcmpA", "lstrcmpiA", "lstrcpynA", "lstrlenA"}},
    {"user32.dll",
     {"AppendMenuA", "BeginPaint", "CallWindowProcA", "CharLowerBuffA", "CharNextA", "CharPrevA", "CheckDlgButton",
      "CheckRadioButton", "ClientToScreen", "CreateDialogParamA", "CreatePopupMenu", "CreateWindowExA",
      "DefWindowProcA", "DestroyIcon", "DestroyMenu", "DestroyWindow", "DispatchMessageA", "DrawEdge",
      "DrawFocusRect", "DrawIcon", "DrawIconEx", "DrawTextA", "EnableWindow", "EndPaint", "ExitWindowsEx", "FillRect",
      "FindWindowA", "FrameRect", "GetClientRect", "GetCursorPos", "GetDC", "GetDlgCtrlID", "GetDlgItem",
      "GetDlgItemTextA", "GetFocus", "GetMessageA", "GetParent", "GetPropA", "GetSysColor", "GetSysColorBrush",
      "GetSystemMetrics", "GetWindow", "GetWindowLongA", "GetWindowRect", "GetWindowTextA",
      "GetWindowTextLengthA", "GetWindowThreadProcessId", "InsertMenuA", "InvalidateRect", "IsDialogMessageA", "IsDlgButtonChecked",
      "IsWindow", "IsWindowEnabled", "IsWindowVisible", "KillTimer", "LoadCursorA", "LoadIconA", "LoadImageA",
      "MapWindowPoints", "MessageBeep", "MessageBoxA", "MoveWindow", "PeekMessageA", "PostMessageA",
      "PostQuitMessage", "RegisterClassA", "RegisterClassExA", "RegisterWindowMessageA", "ReleaseDC", "RemovePropA",
      "ScreenToClient", "SendDlgItemMessageA", "SendMessageA", "SendMessageTimeoutA", "SetCursor",
      "SetDlgItemTextA", "SetFocus", "SetForegroundWindow", "SetPropA", "SetTimer", "SetWindowLongA", "SetWindowPos",
      "SetWindowTextA", "ShowWindow", "SystemParametersInfoA", "TrackPopupMenu", "TranslateMessage",
      "UpdateWindow", "wsprintfA", "wvsprintfA"}},
    {"gdi32.dll",
     {"CreateFontA", "CreateFontIndirectA", "CreatePen", "CreateSolidBrush", "DeleteObject", "GetDeviceCaps",
      "GetStockObject", "GetTextExtentPoint32A", "GetTextMetricsA", "LineTo", "MoveToEx", "Rectangle",
      "SelectObject", "SetBkColor", "SetBkMode", "SetPixel", "SetTextColor", "TextOutA"}},
    {"advapi32.dll",
     {"AdjustTokenPrivileges", "GetUserNameA", "LookupPrivilegeValueA", "OpenProcessToken", "RegCloseKey",
      "RegCreateKeyExA", "RegDeleteKeyA", "RegDeleteValueA", "RegEnumKeyExA", "RegEnumValueA", "RegFlushKey",
      "RegOpenKeyExA", "RegQueryInfoKeyA", "RegQueryValueExA", "RegSetValueExA"}},
    // The shell of Internet Explorer 4 (shell32 4.71) and the controls of comctl32 4.71.
    {"shell32.dll",
     {"DragAcceptFiles", "DragFinish", "DragQueryFileA", "SHBrowseForFolderA", "SHFileOperationA",
      "SHGetFileInfoA", "SHGetMalloc", "SHGetPathFromIDListA", "SHGetSpecialFolderLocation",
      "SHGetSpecialFolderPathA", "ShellExecuteA", "ShellExecuteExA", "Shell_NotifyIconA"}},
    {"comctl32.dll", {"InitCommonControls", "InitCommonControlsEx", "ImageList_Create", "ImageList_Destroy"}},
    {"comdlg32.dll", {"GetOpenFileNameA", "GetSaveFileNameA", "CommDlgExtendedError"}},
    {"ole32.dll",
     {"CoCreateInstance", "CoInitialize", "CoTaskMemFree", "CoUninitialize", "OleInitialize", "OleUninitialize",
      "ReleaseStgMedium"}},
    {"mpr.dll", {"WNetGetConnectionA"}},
    {"version.dll", {"GetFileVersionInfoA", "GetFileVersionInfoSizeA", "VerQueryValueA"}},
    // The C runtime of Visual C++ 4.2 to 6.0, which Internet Explorer 4 and NT 4.0 install as msvcrt.dll.
    {"msvcrt.dll",
     {"__getmainargs", "__initenv", "__lconv_init", "__mb_cur_max", "__p__acmdln", "__p__commode", "__p__fmode",
      "__set_app_type", "__setusermatherr", "_amsg_exit", "_cexit", "_close", "_errno", "_fdopen", "_fileno",
      "_initterm", "_iob", "_lock", "_onexit", "_open", "_read", "_setmode", "_unlock", "_write", "abort",
      "atoi", "calloc", "exit", "fclose", "fflush", "fgetc", "fgets", "fopen", "fprintf", "fputc", "fputs",
      "fread", "free", "fseek", "ftell", "fwrite", "getc", "localeconv", "malloc", "memchr", "memcmp",
      "memcpy", "memmove", "memset", "printf", "putc", "realloc", "setlocale", "signal", "sprintf", "strchr",
      "strcmp", "strcpy", "strerror", "strlen", "strncmp", "strncpy", "strrchr", "strstr", "strtol",
      "strtoul", "tolower", "toupper", "ungetc", "vfprintf", "wcslen"}},
};

// Lowers each byte with std::tolower after converting it to unsigned char, so bytes above 0x7F
// never reach tolower as negative values. Only library names pass through here, to match the
// lower-case keys of kAllowed; function names keep their case and are compared exactly.
std::string Lower(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
    return text;
}

// "library!function" of every import of a PE file, or one "error: ..." entry when the file is no image.
std::vector<std::string> ImportsOf(const std::string& path) {
    // The whole file is read into memory. A missing file gives an empty vector, which fails the
    // first size check and yields "error: too short".
    std::ifstream in(path, std::ios::binary);
    std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // Every structure is read only after this check: size bytes at offset must end inside the
    // file. For example, a 64-byte file passes at(0, 64) but fails at(60, 8).
    auto at = [&](size_t offset, size_t size) { return offset + size <= bytes.size(); };
    if (!at(0, sizeof(IMAGE_DOS_HEADER))) return {"error: too short"};
    auto dos = reinterpret_cast<const IMAGE_DOS_HEADER*>(bytes.data());
    // e_lfanew is the file offset of the PE headers, and the 32-bit NT header must fit there
    // before it is cast.
    if (dos->e_magic != IMAGE_DOS_SIGNATURE || !at(dos->e_lfanew, sizeof(IMAGE_NT_HEADERS32))) return {"error: no PE"};
    auto nt = reinterpret_cast<const IMAGE_NT_HEADERS32*>(bytes.data() + dos->e_lfanew);
    // Only PE32 images are parsed, because the thunk walk below reads 4-byte entries and uses the
    // 32-bit ordinal flag.
    if (nt->Signature != IMAGE_NT_SIGNATURE || nt->OptionalHeader.Magic != IMAGE_NT_OPTIONAL_HDR32_MAGIC)
        return {"error: not a 32-bit image"};
    // The section table follows the optional header, and IMAGE_FIRST_SECTION finds it from the
    // header's SizeOfOptionalHeader.
    auto sections = IMAGE_FIRST_SECTION(nt);
    // Maps a relative virtual address to a file offset through the section that contains it. For a
    // section at RVA 0x2000 whose raw data starts at 0x800, RVA 0x2010 maps to 0x810. A section's
    // extent is the larger of its virtual and raw sizes. An RVA outside every section maps to
    // bytes.size(), so any at() check on the result fails and text() returns an empty string.
    auto fileOffset = [&](DWORD rva) -> size_t {
        for (int i = 0; i < nt->FileHeader.NumberOfSections; ++i) {
            const IMAGE_SECTION_HEADER& s = sections[i];
            DWORD size = std::max(s.Misc.VirtualSize, s.SizeOfRawData);
            if (rva >= s.VirtualAddress && rva < s.VirtualAddress + size)
                return rva - s.VirtualAddress + s.PointerToRawData;
        }
        return bytes.size();
    };
    // Reads a zero-terminated string at an RVA. It stops at the end of the file when no terminator
    // comes first.
    auto text = [&](DWORD rva) {
        size_t offset = fileOffset(rva);
        std::string result;
        while (offset < bytes.size() && bytes[offset] != '\0') result += bytes[offset++];
        return result;
    };
    std::vector<std::string> imports;
    // The import directory is an array of descriptors, one per library. The walk stops at the
    // first descriptor whose Name is zero, or when the next descriptor would run past the end of
    // the file.
    const IMAGE_DATA_DIRECTORY& directory = nt->OptionalHeader.DataDirectory[IMAGE_DIRECTORY_ENTRY_IMPORT];
    for (size_t offset = fileOffset(directory.VirtualAddress); at(offset, sizeof(IMAGE_IMPORT_DESCRIPTOR));
         offset += sizeof(IMAGE_IMPORT_DESCRIPTOR)) {
        auto descriptor = reinterpret_cast<const IMAGE_IMPORT_DESCRIPTOR*>(bytes.data() + offset);
        if (descriptor->Name == 0) break;
        // Library names are lowered because descriptors may spell them in any case, for example
        // "KERNEL32.dll".
        std::string library = Lower(text(descriptor->Name));
        // OriginalFirstThunk points to the lookup table that names each import. When it is zero,
        // the table at FirstThunk is read instead.
        DWORD thunks = descriptor->OriginalFirstThunk != 0 ? descriptor->OriginalFirstThunk : descriptor->FirstThunk;
        // Each entry of a PE32 thunk table is 4 bytes, and a zero entry ends the library's list.
        for (size_t t = fileOffset(thunks); at(t, 4); t += 4) {
            DWORD entry = *reinterpret_cast<const DWORD*>(bytes.data() + t);
            if (entry == 0) break;
            // An entry with the top bit set imports by ordinal, held in its low 16 bits, and is
            // recorded as "library!#n". No kAllowed group holds such a name, so every import by
            // ordinal fails the test. Any other entry is the RVA of a 2-byte hint followed by the
            // function name.
            if (entry & IMAGE_ORDINAL_FLAG32)
                imports.push_back(library + "!#" + std::to_string(entry & 0xFFFF));
            else
                imports.push_back(library + "!" + text(entry + 2));  // past the hint
        }
    }
    // When the directory's RVA lies in no section, the list is empty, and the test's size check
    // reports it.
    return imports;
}

// Splits at the first '!' and looks the function up in its library's group. For example,
// "kernel32.dll!Sleep" is allowed but "kernel32.dll!GetTickCount64" is not. ImportsOf's error
// entries have no '!', so they are never allowed and show up in the test's list. Any library
// missing from kAllowed fails everything it imports.
bool Allowed(const std::string& import) {
    size_t bang = import.find('!');
    if (bang == std::string::npos) return false;
    auto group = kAllowed.find(import.substr(0, bang));
    return group != kAllowed.end() && group->second.count(import.substr(bang + 1)) != 0;
}

// For each binary, every import outside kAllowed is collected into one string, so a single failure
// lists all offending imports at once.
TEST(ShippedBinaries, ImportOnlyWhatWindows95AndNt4Export) {
    const char* const binaries[] = {"CVNSetup.exe", "CVNMain.exe", "CVNTray.exe", "CVNList.dll"};
    for (const char* name : binaries) {
        // Names the binary in every failure raised during this iteration.
        SCOPED_TRACE(name);
        std::vector<std::string> imports = ImportsOf(PackageDir() + "\\" + name);
        // More than 10 entries is taken as proof that the table was parsed. A single error entry
        // fails this check as well as the one below.
        EXPECT_GT(imports.size(), 10u) << "an import table was read";
        // Each offending import is appended with a leading space, for example "
        // kernel32.dll!GetTickCount64". An empty string means every import is allowed.
        std::string newer;
        for (const std::string& import : imports)
            if (!Allowed(import)) newer += " " + import;
        EXPECT_EQ("", newer) << "imports that Windows 95 or NT 4.0 may not have";
    }
}

}  // namespace
