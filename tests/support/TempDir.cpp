// Temporary folders and whole-file reads and writes for tests.
#include "support/TempDir.h"

#include <windows.h>
#include <shellapi.h>

#include <gtest/gtest.h>

#include <cstdio>

// Names are "cvn<pid>_<n>" under the temp path. The counter is shared by all instances, and the
// loop moves on to the next number until CreateDirectory succeeds: if cvn42_1 already exists,
// cvn42_2 is used.
CTempDir::CTempDir() {
    char base[MAX_PATH];
    GetTempPathA(sizeof base, base);
    static int serial = 0;
    for (;;) {
        char name[MAX_PATH];
        snprintf(name, sizeof name, "%scvn%lu_%d", base, GetCurrentProcessId(), ++serial);
        if (CreateDirectoryA(name, nullptr)) {
            m_path = name;
            break;
        }
    }
}

// Deletes the folder with everything in it, showing no confirmation, error box or progress.
CTempDir::~CTempDir() {
    std::string from = m_path + std::string(1, '\0');  // the list ends with two zeros
    SHFILEOPSTRUCTA op = {};
    op.wFunc = FO_DELETE;
    op.pFrom = from.c_str();
    op.fFlags = FOF_NOCONFIRMATION | FOF_NOERRORUI | FOF_SILENT;
    SHFileOperationA(&op);
}

// Reads in 4 KB chunks until fread returns 0. A file that cannot be opened gives "".
std::string ReadFileBytes(const std::string& path) {
    std::string bytes;
    FILE* f = fopen(path.c_str(), "rb");
    if (f == nullptr) return bytes;
    char buffer[4096];
    size_t n;
    while ((n = fread(buffer, 1, sizeof buffer, f)) > 0) bytes.append(buffer, n);
    fclose(f);
    return bytes;
}

// Creates or truncates the file. If it cannot be opened, nothing is written and nothing is
// reported.
void WriteFileBytes(const std::string& path, const std::string& bytes) {
    FILE* f = fopen(path.c_str(), "wb");
    if (f == nullptr) return;
    fwrite(bytes.data(), 1, bytes.size(), f);
    fclose(f);
}

// Any attributes count, so a folder exists too.
bool FileExists(const std::string& path) { return GetFileAttributesA(path.c_str()) != INVALID_FILE_ATTRIBUTES; }

std::string WindowsDir() {
    char dir[MAX_PATH] = "";
    GetWindowsDirectoryA(dir, sizeof dir);
    return dir;
}

// On failure an expectation fails and "" is returned.
std::string ShortPath(const std::string& path) {
    char shortPath[MAX_PATH] = "";
    EXPECT_NE(0u, GetShortPathNameA(path.c_str(), shortPath, sizeof shortPath)) << path;
    return shortPath;
}

const char* const kPackageFiles[22] = {
    "CVNMain.exe",         "CVNTray.exe",        "CVNSetup.exe",        "CVNList.dll",         "ReadMe.htm",
    "image\\CVNMain.gif",  "image\\context.gif", "image\\drive.gif",    "image\\edit.gif",     "image\\fav.gif",
    "image\\fileview.gif", "image\\fop1.gif",    "image\\fop2.gif",     "image\\install.gif",  "image\\left.gif",
    "image\\open.gif",     "image\\other.gif",   "image\\otherusr.gif", "image\\preview1.jpg", "image\\preview2.jpg",
    "image\\right.gif",    "image\\uninst.gif"};
