// The whole machine as lines to compare.
#include "support/MachineSnapshot.h"

#include <windows.h>

#include <gtest/gtest.h>

#include "support/BoxResponder.h"

namespace {

// Adds the key's own line, then one line per value with its type number and raw bytes, then
// descends into each subkey. A key that cannot be opened adds nothing, and neither do its
// children. Subkey names are gathered and the handle is closed before recursing, so open handles
// do not pile up down the tree.
void AddKeys(HKEY root, const std::string& name, const std::string& path, std::set<std::string>& lines) {
    HKEY key;
    if (RegOpenKeyExA(root, path.c_str(), 0, KEY_READ, &key) != ERROR_SUCCESS) return;
    lines.insert(name + "\\" + path);
    char valueName[16384];
    BYTE data[65536];
    for (DWORD i = 0;; ++i) {
        DWORD nameSize = sizeof valueName, dataSize = sizeof data, type = 0;
        if (RegEnumValueA(key, i, valueName, &nameSize, nullptr, &type, data, &dataSize) != ERROR_SUCCESS) break;
        lines.insert(name + "\\" + path + " [" + valueName + "] " + std::to_string(type) + " " +
                     std::string(reinterpret_cast<char*>(data), dataSize));
    }
    std::vector<std::string> subkeys;
    for (DWORD i = 0;; ++i) {
        DWORD nameSize = sizeof valueName;
        if (RegEnumKeyExA(key, i, valueName, &nameSize, nullptr, nullptr, nullptr, nullptr) != ERROR_SUCCESS) break;
        // With path "" the key is the root itself, so its children are named plainly, e.g.
        // "Software", and not "\Software".
        subkeys.push_back(path.empty() ? valueName : path + "\\" + valueName);
    }
    RegCloseKey(key);
    for (const std::string& sub : subkeys) AddKeys(root, name, sub, lines);
}

// Adds each entry under dir as "dir\name" and descends into folders. "." and ".." are skipped so
// the walk never loops back into the same folder or climbs to its parent.
void AddFiles(const std::string& dir, std::set<std::string>& lines) {
    WIN32_FIND_DATAA found;
    HANDLE search = FindFirstFileA((dir + "\\*").c_str(), &found);
    if (search == INVALID_HANDLE_VALUE) return;
    do {
        std::string name = found.cFileName;
        if (name == "." || name == "..") continue;
        lines.insert(dir + "\\" + name);
        if (found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) AddFiles(dir + "\\" + name, lines);
    } while (FindNextFileA(search, &found));
    FindClose(search);
}

}  // namespace

std::set<std::string> Snapshot() {
    std::set<std::string> lines;
    AddKeys(HKEY_CURRENT_USER, "HKCU", "", lines);
    AddKeys(HKEY_LOCAL_MACHINE, "HKLM", "", lines);
    AddFiles("C:", lines);
    return lines;
}

std::set<std::string> KeySnapshot(HKEY root, const std::string& name, const std::string& path) {
    std::set<std::string> lines;
    AddKeys(root, name, path, lines);
    return lines;
}

// Both sets are sorted, so the result keeps a's order.
std::vector<std::string> Minus(const std::set<std::string>& a, const std::set<std::string>& b) {
    std::vector<std::string> rest;
    for (const std::string& line : a) {
        if (b.count(line) == 0) rest.push_back(line);
    }
    return rest;
}

void ExpectOnlyLeft(const std::set<std::string>& before, const std::vector<std::string>& meantToStay,
                    const std::vector<std::string>& mayGo, const std::vector<std::string>& ignored) {
    const std::set<std::string> after = Snapshot();
    // The prefix is compared as plain text, so an ignored "C:\a" also drops "C:\ab\x".
    auto counts = [&](const std::string& line) {
        for (const std::string& prefix : ignored) {
            if (line.compare(0, prefix.size(), prefix) == 0) return false;
        }
        return true;
    };
    std::set<std::string> left, expectedLeft, gone, expectedGone;
    for (const std::string& line : Minus(after, before)) {
        if (counts(line)) left.insert(Utf8(line));
    }
    // A meantToStay line that already existed before is not expected among the new lines, since
    // after minus before can never hold it.
    for (const std::string& line : meantToStay) {
        if (before.count(line) == 0) expectedLeft.insert(Utf8(line));
    }
    EXPECT_EQ(expectedLeft, left) << "what the product leaves";
    for (const std::string& line : Minus(before, after)) {
        if (counts(line)) gone.insert(Utf8(line));
    }
    // A mayGo line is expected to be gone only when it existed before and is now missing, so a
    // line that stayed, or never was, demands nothing.
    for (const std::string& line : mayGo) {
        if (before.count(line) != 0 && after.count(line) == 0) expectedGone.insert(Utf8(line));
    }
    EXPECT_EQ(expectedGone, gone) << "nothing else that was there before the install goes";
}
