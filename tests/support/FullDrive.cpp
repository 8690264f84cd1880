// Filling the full drive.
#include "support/FullDrive.h"

#include <windows.h>

#include <algorithm>
#include <vector>

namespace {
// The path is built from kFullDriveRoot, so the filler is always F:\filler.
const std::string kFiller = std::string(kFullDriveRoot) + "filler";
}

bool FillFullDrive() {
    // CREATE_ALWAYS empties a filler left behind, so the fill starts again from all the room the
    // drive has.
    HANDLE file = CreateFileA(kFiller.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) return false;
    // Large blocks first, then single bytes for what a short last block left.
    static const char block[4096] = {};
    // Each size writes until a write comes back short or fails. For example, with 5000 bytes free
    // one 4096-byte block fits, the next is short, and 1-byte writes take what is left.
    for (DWORD size : {DWORD{sizeof block}, DWORD{1}}) {
        DWORD written = size;
        while (written == size) {
            if (!WriteFile(file, block, size, &written, nullptr)) break;
        }
    }
    CloseHandle(file);
    ULARGE_INTEGER available = {}, total = {}, free = {};
    // Free space is read after the handle is closed, and only 0 bytes available to the caller
    // counts as full.
    return GetDiskFreeSpaceExA(kFullDriveRoot, &available, &total, &free) && available.QuadPart == 0;
}

void EmptyFullDrive() { DeleteFileA(kFiller.c_str()); }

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
    // A blank goes before every name but the first.
    for (const std::string& name : names) joined += (joined.empty() ? "" : " ") + name;
    return joined;
}
