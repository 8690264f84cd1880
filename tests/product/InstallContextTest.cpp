// CInstallContext, built for real under each emulated Windows: kind, roots, directories, existing
// installation, and the product's file list against the package the build made.
#include <gtest/gtest.h>

#include <shlobj.h>

#include <set>
#include <string>

#include "product/InstallContext.h"
#include "support/Process.h"
#include "support/Registry.h"
#include "support/TempDir.h"

namespace {

// Settings key under HKEY_CURRENT_USER; the tests store Version and CVNTrayHandle here for
// CInstallContext to read.
const char kSettings[] = "Software\\Velden\\Corvane";
// Uninstall entry path; InstallDir is written under it in HKEY_LOCAL_MACHINE or HKEY_CURRENT_USER,
// depending on the test.
const char kEntry[] = "SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\Corvane";

// Clears the settings key and both copies of the uninstall entry before and after each test, so a
// context constructed in a test sees only what that test stored.
class InstallStateOnWin98 : public testing::Test {
protected:
    void SetUp() override { Clean(); }
    void TearDown() override { Clean(); }
    void Clean() {
        DeleteTree(HKEY_CURRENT_USER, kSettings);
        DeleteTree(HKEY_CURRENT_USER, kEntry);
        DeleteTree(HKEY_LOCAL_MACHINE, kEntry);
    }
};

// Asks the shell for the folder of csidl without creating it; the buffer starts empty, so a call
// that writes nothing yields an empty string.
std::string Folder(int csidl) {
    char path[MAX_PATH] = "";
    SHGetSpecialFolderPathA(nullptr, path, csidl, FALSE);
    return path;
}

// The table fixes the mapping: version 4.0 on the 9x platform gives kind 0, 4.10 and 4.90 give 1,
// NT 3.51 and 4.0 give 2, and NT 5.x gives 3.
TEST(WindowsKindOf, FollowsPlatformAndVersion) {
    const struct {
        DWORD platform, major, minor;
        int kind;
    } rows[] = {{VER_PLATFORM_WIN32_WINDOWS, 4, 0, 0},  {VER_PLATFORM_WIN32_WINDOWS, 4, 10, 1},
                {VER_PLATFORM_WIN32_WINDOWS, 4, 90, 1}, {VER_PLATFORM_WIN32_NT, 3, 51, 2},
                {VER_PLATFORM_WIN32_NT, 4, 0, 2},       {VER_PLATFORM_WIN32_NT, 5, 0, 3},
                {VER_PLATFORM_WIN32_NT, 5, 1, 3}};
    for (const auto& row : rows) {
        // Labels a failing row with its platform number and version, for example "1 4.10".
        SCOPED_TRACE(testing::Message() << row.platform << " " << row.major << "." << row.minor);
        EXPECT_EQ(row.kind, WindowsKindOf(row.platform, row.major, row.minor));
    }
}

// Windows 95, 98, Me and NT 4.0 register the product for the whole machine.
void ExpectMachineWideKind(int kind) {
    // Constructed with no arguments, so it reflects whichever emulated Windows the test binary
    // runs under.
    CInstallContext context;
    EXPECT_EQ(kind, context.windowsKind);
    EXPECT_EQ(HKEY_CLASSES_ROOT, context.classesRoot);
    EXPECT_EQ(HKEY_LOCAL_MACHINE, context.machineRoot);
}

// Each of these tests passes only under its named emulated system, with the kind taken from the
// table above.
TEST(InstallContextOnWin95, IsKind0WithMachineWideRoots) { ExpectMachineWideKind(0); }
TEST(InstallContextOnWin98, IsKind1WithMachineWideRoots) { ExpectMachineWideKind(1); }
TEST(InstallContextOnWinMe, IsKind1WithMachineWideRoots) { ExpectMachineWideKind(1); }
TEST(InstallContextOnNt4, IsKind2WithMachineWideRoots) { ExpectMachineWideKind(2); }

TEST(InstallContextOnWin2k, IsKind3AndRegistersForTheUserOnly) {
    // Removes any per-user entry so that only the machine-wide one exists, and a kind 3 context
    // must ignore it.
    DeleteTree(HKEY_CURRENT_USER, kEntry);
    StoreValue(HKEY_LOCAL_MACHINE, kEntry, "InstallDir", Sz("C:\\Program Files\\Corvane"));
    CInstallContext context;
    EXPECT_EQ(3, context.windowsKind);
    EXPECT_EQ(HKEY_CURRENT_USER, context.machineRoot);
    EXPECT_NE(HKEY_CLASSES_ROOT, context.classesRoot);
    // On kind 3 classesRoot is a separately opened key, not the predefined root, so it must be
    // non-null.
    EXPECT_NE(nullptr, context.classesRoot) << "the user's Software\\Classes, opened";
    EXPECT_STREQ("", context.installDir) << "another user's machine-wide entry is not this user's";
    DeleteTree(HKEY_LOCAL_MACHINE, kEntry);
}

TEST_F(InstallStateOnWin98, ExistingInstallationIsReadFromSettingsAndUninstallEntry) {
    StoreValue(HKEY_CURRENT_USER, kSettings, "Version", Sz("1.91"));
    // The folder name holds non-ASCII characters and a blank, so the check shows that the path
    // comes back exactly as stored.
    StoreValue(HKEY_LOCAL_MACHINE, kEntry, "InstallDir", Sz("C:\\Program Files\\表示 Corvane"));
    {
        CInstallContext context;
        EXPECT_STREQ("1.91", context.installedVersion);
        EXPECT_EQ(nullptr, context.trayHandle) << "no CVNTrayHandle: the tray never ran for this user";
        EXPECT_STREQ("C:\\Program Files\\表示 Corvane", context.installDir);
    }
    // The handle is stored as a DWORD and must come back as the HWND of the same value, 0x10046.
    StoreValue(HKEY_CURRENT_USER, kSettings, "CVNTrayHandle", Dword(0x10046));
    CInstallContext context;
    EXPECT_EQ(reinterpret_cast<HWND>(0x10046), context.trayHandle);
}

TEST_F(InstallStateOnWin98, NothingInstalledLeavesTheFieldsEmpty) {
    CInstallContext context;
    EXPECT_EQ(nullptr, context.trayHandle);
    EXPECT_STREQ("", context.installedVersion);
    EXPECT_STREQ("", context.installDir);
}

// Each directory is compared with what the system reports directly; My Documents is only required
// to be non-empty.
TEST_F(InstallStateOnWin98, DirectoriesComeFromTheSystem) {
    CInstallContext context;
    char current[MAX_PATH], windows[MAX_PATH];
    GetCurrentDirectoryA(sizeof current, current);
    GetWindowsDirectoryA(windows, sizeof windows);
    EXPECT_EQ(std::string(current), context.currentDir);
    EXPECT_EQ(std::string(windows), context.windowsDir);
    EXPECT_EQ(Folder(CSIDL_STARTUP), context.startupDir);
    EXPECT_EQ(Folder(CSIDL_DESKTOPDIRECTORY), context.desktopDir);
    EXPECT_NE(std::string(), context.myDocumentsDir);
    // The record directory is the application data folder with "\Velden" appended.
    EXPECT_EQ(Folder(CSIDL_APPDATA) + "\\Velden", context.recordDir);
}

TEST(InstallContextFileList, NamesTheTwentyTwoFilesInOrder) {
    CInstallContext context;
    // ASSERT stops the test before the loop indexes past a list shorter than 22.
    ASSERT_EQ(22, context.fileList->Count());
    for (int i = 0; i < 22; ++i) EXPECT_STREQ(kPackageFiles[i], context.fileList->Text(i)) << i;
}

// Recursively collects file paths relative to root, where sub is the prefix ending in a backslash,
// for example "data\" then "data\x.txt"; "." and ".." are skipped so the walk does not revisit a
// folder, and a missing folder adds nothing.
void ListFiles(const std::string& root, const std::string& sub, std::set<std::string>& files) {
    WIN32_FIND_DATAA data;
    HANDLE find = FindFirstFileA((root + "\\" + sub + "*").c_str(), &data);
    if (find == INVALID_HANDLE_VALUE) return;
    do {
        std::string name = data.cFileName;
        if (name == "." || name == "..") continue;
        if (data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)
            ListFiles(root, sub + name + "\\", files);
        else
            files.insert(sub + name);
    } while (FindNextFileA(find, &data));
    FindClose(find);
}

// The comparison is of sets, so order is ignored but any file that is missing from the package or
// not in the list fails the test.
TEST(ProductPackage, HoldsExactlyTheFilesOfTheList) {
    std::set<std::string> present;
    ListFiles(PackageDir(), "", present);
    std::set<std::string> listed(std::begin(kPackageFiles), std::end(kPackageFiles));
    EXPECT_EQ(listed, present);
}

}  // namespace
