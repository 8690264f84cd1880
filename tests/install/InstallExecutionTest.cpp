// The install run in this process where it ends before the tray or a restart: failures of the machine's
// part, and the same-file test behind "nothing is copied".
#include <gtest/gtest.h>

#include <windows.h>

#include <string>

#include "common/Text.h"
#include "install/InstallExecution.h"
#include "install/InstallMode.h"
#include "support/BoxResponder.h"
#include "support/Process.h"
#include "support/Registry.h"
#include "support/TempDir.h"

namespace {

const UINT kError = MB_OK | MB_ICONHAND;

// A new installation from the package into directory, run in this process up to its end.
void PrepareNewInstallation(CInstallMode& mode, const std::string& directory) {
    mode.installKind = kInstallEverything;
    ASSERT_TRUE(Copy(mode.currentDir, PackageDir().c_str()));
    ASSERT_TRUE(Copy(mode.installDir, directory.c_str()));
    ASSERT_TRUE(Copy(mode.kindText, "新規インストール"));
    DeleteTree(HKEY_CURRENT_USER, "Software\\Velden\\Corvane");
}

void ExpectNothingWritten() {
    EXPECT_FALSE(KeyExists(HKEY_CURRENT_USER, "Software\\Velden\\Corvane")) << "no user part";
    EXPECT_FALSE(KeyExists(HKEY_LOCAL_MACHINE, "SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\Corvane"));
}

TEST(InstallRunOnWin98, AnInstallationDirectoryThatCannotBeMadeEndsTheRunWithNothingWritten) {
    CTempDir temp;
    CInstallMode mode(GetModuleHandleA(nullptr));
    PrepareNewInstallation(mode, temp.File("missing\\Corvane"));
    {
        CBoxResponder boxes{{"インストールディレクトリ作成エラー", "CVNSetup.exe", kError, IDOK},
                            {"共通インストール異常終了", "CVNSetup.exe", kError, IDOK}};
        RunInstall(mode, true, true);
    }
    ASSERT_TRUE(mode.progress) << "left to the end of the process";
    EXPECT_TRUE(IsWindowVisible(mode.progress->Window()));
    ExpectNothingWritten();
}

// A file where the directory or one of its folders goes is not taken for that folder.
TEST(InstallRunOnWin98, AFileNamedLikeAProductFolderEndsTheRunWithNothingWritten) {
    const struct {
        const char* file;  // below the installation directory; "" for the directory itself
        const char* message;
    } rows[] = {{"", "インストールディレクトリ作成エラー"},
                {"image", "image インストールディレクトリ作成エラー"},
                {"for Susie Plugin", "spi インストールディレクトリ作成エラー"}};
    for (const auto& row : rows) {
        SCOPED_TRACE(Utf8(row.message));
        CTempDir temp;
        const std::string directory = temp.File("Corvane");
        if (row.file[0] != '\0') CreateDirectoryA(directory.c_str(), nullptr);
        WriteFileBytes(row.file[0] != '\0' ? directory + "\\" + row.file : directory, "the user's file");
        CInstallMode mode(GetModuleHandleA(nullptr));
        PrepareNewInstallation(mode, directory);
        {
            CBoxResponder boxes{{row.message, "CVNSetup.exe", kError, IDOK},
                                {"共通インストール異常終了", "CVNSetup.exe", kError, IDOK}};
            RunInstall(mode, true, true);
        }
        EXPECT_FALSE(FileExists(directory + "\\CVNSetup.exe"));
        ExpectNothingWritten();
    }
}

TEST(SameFile, NeedsBothFilesWithTheSameLastWriteTimeAndSize) {
    CTempDir temp;
    const std::string a = temp.File("a"), b = temp.File("b");
    CreateDirectoryA(a.c_str(), nullptr);
    CreateDirectoryA(b.c_str(), nullptr);
    WriteFileBytes(a + "\\f.txt", "one");
    EXPECT_FALSE(SameFile(a.c_str(), b.c_str(), "f.txt")) << "missing in the target";
    CopyFileA((a + "\\f.txt").c_str(), (b + "\\f.txt").c_str(), FALSE);
    EXPECT_TRUE(SameFile(a.c_str(), b.c_str(), "f.txt")) << "a copy keeps the time";
    HANDLE file = CreateFileA((b + "\\f.txt").c_str(), GENERIC_WRITE, 0, nullptr, OPEN_EXISTING, 0, nullptr);
    FILETIME later = {};
    GetFileTime(file, nullptr, nullptr, &later);
    later.dwLowDateTime += 10000000;  // one second
    if (later.dwLowDateTime < 10000000) ++later.dwHighDateTime;
    SetFileTime(file, nullptr, nullptr, &later);
    CloseHandle(file);
    EXPECT_FALSE(SameFile(a.c_str(), b.c_str(), "f.txt")) << "same bytes, another time";
    EXPECT_FALSE(SameFile(a.c_str(), b.c_str(), "none.txt"));
    // A copy that a full disk cut short keeps the time the copy gave it.
    CopyFileA((a + "\\f.txt").c_str(), (b + "\\f.txt").c_str(), FALSE);
    file = CreateFileA((b + "\\f.txt").c_str(), GENERIC_WRITE, 0, nullptr, OPEN_EXISTING, 0, nullptr);
    FILETIME copied = {};
    GetFileTime(file, nullptr, nullptr, &copied);
    SetFilePointer(file, 1, nullptr, FILE_BEGIN);
    SetEndOfFile(file);
    SetFileTime(file, nullptr, nullptr, &copied);
    CloseHandle(file);
    EXPECT_FALSE(SameFile(a.c_str(), b.c_str(), "f.txt")) << "the same time, cut short";
}

}  // namespace
