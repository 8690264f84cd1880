// A user whose list files lie in a temporary folder named by RecordDir, with helpers to write and read
// them byte for byte.
#pragma once
#include <windows.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/BoxResponder.h"
#include "support/Registry.h"
#include "support/TempDir.h"

constexpr char kListsSettingsKey[] = "Software\\Velden\\Corvane";

// The lines as the file holds them: each followed by CR LF.
std::string Lines(const std::vector<std::string>& lines);

class ListsFixture : public testing::Test {
protected:
    void SetUp() override {
        DeleteTree(HKEY_CURRENT_USER, kListsSettingsKey);
        StoreValue(HKEY_CURRENT_USER, kListsSettingsKey, "RecordDir", Sz(dir.Path()));
    }
    void TearDown() override { DeleteTree(HKEY_CURRENT_USER, kListsSettingsKey); }

    std::string RecentPath() const { return dir.File("CVNRecent.lst"); }
    std::string FavoritesPath() const { return dir.File("CVNFavorites.lst"); }
    void WriteRecent(const std::string& bytes) const { WriteFileBytes(RecentPath(), bytes); }
    void WriteFavorites(const std::string& bytes) const { WriteFileBytes(FavoritesPath(), bytes); }
    std::string Recent() const { return ReadFileBytes(RecentPath()); }
    std::string Favorites() const { return ReadFileBytes(FavoritesPath()); }
    void SetSortType(DWORD type) const { StoreValue(HKEY_CURRENT_USER, kListsSettingsKey, "RecentSortType", Dword(type)); }

    CTempDir dir;
};

// Holds a file open as another program that has it open does.
class CLockedFile {
public:
    // share: what the holder lets others do (0: nothing; FILE_SHARE_READ: read but not write).
    CLockedFile(const std::string& path, DWORD share);
    ~CLockedFile();
    CLockedFile(const CLockedFile&) = delete;
    CLockedFile& operator=(const CLockedFile&) = delete;
    bool Locked() const { return m_handle != INVALID_HANDLE_VALUE; }

private:
    HANDLE m_handle;
};

// A file with every kind of damage a list file can carry; each line must survive being read and written.
extern const char kDamagedLines[];       // as stored: no line end after the last line
extern const char kDamagedLinesSaved[];  // as written back: every line ends in CR LF
// Lines in the forms of another encoding than code page 932 (UTF-16 either way round and UTF-8, each
// with its byte-order mark) and with a NUL byte in a line: each must be named to the user as a file
// that cannot be read, and left byte for byte.
struct ForeignText {
    const char* name;
    std::string bytes;
};
std::vector<ForeignText> ForeignTexts(const std::vector<std::string>& lines);  // lines of ASCII only
std::string Utf16LittleEndian(const std::string& ascii);                      // with its byte-order mark
// The error box that names a file that cannot be read, and one that cannot be written.
ExpectedBox UnreadableBox(const std::string& path);
ExpectedBox UnwritableBox(const std::string& path);
