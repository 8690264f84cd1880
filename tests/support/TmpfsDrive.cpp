// A small tmpfs seen as a drive of the test's prefix.
#include "support/TmpfsDrive.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "support/TempDir.h"

namespace {

// The prefix as a Linux path (plain ASCII): Wine names C:\ through its drive link or the folder behind it.
std::string PrefixDir() {
    using ToUnix = char*(CDECL*)(const wchar_t*);
    auto toUnix = reinterpret_cast<ToUnix>(
        reinterpret_cast<void*>(GetProcAddress(GetModuleHandleA("kernel32"), "wine_get_unix_file_name")));
    char* driveC = toUnix != nullptr ? toUnix(L"C:\\") : nullptr;
    std::string path = driveC != nullptr ? driveC : "";
    HeapFree(GetProcessHeap(), 0, driveC);
    while (!path.empty() && path.back() == '/') path.pop_back();
    for (const std::string ending : {"/dosdevices/c:", "/drive_c"}) {
        if (path.size() > ending.size() && path.compare(path.size() - ending.size(), ending.size(), ending) == 0)
            return path.substr(0, path.size() - ending.size());
    }
    ADD_FAILURE() << "no prefix behind C:\\ (" << path << ")";
    return path;
}

// Runs a command line of /bin/sh on the Linux side and returns its exit status (-1 when it did not run or
// did not end in time); it holds no double quotes. Wine starts a Linux program without a process handle to
// wait on: the status goes to a file of C:\, written under another name and renamed when complete.
int RunLinuxShell(const std::string& command) {
    static int serial = 0;
    const std::string name = "cvn-shell-" + std::to_string(GetCurrentProcessId()) + "-" + std::to_string(++serial);
    const std::string status = PrefixDir() + "/drive_c/" + name;
    std::string line = "sh -c \"{ " + command + "; } >/dev/null 2>&1; echo $? >'" + status + ".part'; mv '" + status +
                       ".part' '" + status + "'\"";
    STARTUPINFOA startup = {};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION process = {};
    if (!CreateProcessA("Z:\\bin\\sh", &line[0], nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup, &process))
        return -1;
    if (process.hProcess != nullptr) CloseHandle(process.hProcess);
    if (process.hThread != nullptr) CloseHandle(process.hThread);
    const std::string result = "C:\\" + name;
    for (DWORD start = GetTickCount(); !FileExists(result) && GetTickCount() - start < 10000;) Sleep(10);
    const std::string text = ReadFileBytes(result);
    DeleteFileA(result.c_str());
    return text.empty() ? -1 : std::atoi(text.c_str());
}

}  // namespace

CTmpfsDrive::CTmpfsDrive(char letter, int kilobytes)
    : m_letter(letter), m_prefix(PrefixDir()), m_mountPoint(m_prefix + "/../tmpfs-drive-" + std::string(1, letter)) {
    const std::string link = m_prefix + "/dosdevices/" + std::string(1, static_cast<char>(letter | 0x20)) + ":";
    m_ready = RunLinuxShell("mkdir -p '" + m_mountPoint + "' && mount -t tmpfs -o size=" + std::to_string(kilobytes) +
                            "k cvn-full-drive '" + m_mountPoint + "' && ln -sfn '" + m_mountPoint + "' '" + link + "'") == 0;
    EXPECT_TRUE(m_ready) << "no full drive: mounting a tmpfs needs root";
    EXPECT_TRUE(m_ready && FileExists(Path())) << "Wine does not see the drive " << Path();
}

CTmpfsDrive::~CTmpfsDrive() {
    const std::string link = m_prefix + "/dosdevices/" + std::string(1, static_cast<char>(m_letter | 0x20)) + ":";
    // A handle the prefix's server still keeps on the drive would make it busy: it then goes when released.
    EXPECT_EQ(0, RunLinuxShell("rm -f '" + link + "'; umount '" + m_mountPoint + "' || umount -l '" + m_mountPoint +
                               "'; rmdir '" + m_mountPoint + "'"));
}

bool CTmpfsDrive::Fill() const {
    const std::string filler = Path("filler");
    HANDLE file = CreateFileA(filler.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) return false;
    // Large blocks first, then single bytes for what a short last block left.
    static const char block[4096] = {};
    for (DWORD size : {DWORD{sizeof block}, DWORD{1}}) {
        DWORD written = size;
        while (written == size) {
            if (!WriteFile(file, block, size, &written, nullptr)) break;
        }
    }
    CloseHandle(file);
    ULARGE_INTEGER available = {}, total = {}, free = {};
    return GetDiskFreeSpaceExA(Path().c_str(), &available, &total, &free) && available.QuadPart == 0;
}

void CTmpfsDrive::Empty() const { DeleteFileA(Path("filler").c_str()); }

std::string NamesIn(const std::string& folder) {
    std::vector<std::string> names;
    WIN32_FIND_DATAA found;
    HANDLE search = FindFirstFileA((folder + "\\*").c_str(), &found);
    if (search != INVALID_HANDLE_VALUE) {
        do {
            std::string name = found.cFileName;
            if (name != "." && name != "..") names.push_back(name);
        } while (FindNextFileA(search, &found));
        FindClose(search);
    }
    std::sort(names.begin(), names.end());
    std::string joined;
    for (const std::string& name : names) joined += (joined.empty() ? "" : " ") + name;
    return joined;
}
