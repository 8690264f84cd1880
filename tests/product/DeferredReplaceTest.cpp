// Files in use replaced or deleted at the next start of Windows: WinInit.ini on Windows 95, 98 and Me, the
// system's delayed moves on Windows NT, both carried out by a simulated restart (wineboot -r).
#include <gtest/gtest.h>

#include <windows.h>

#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "common/Handles.h"
#include "common/StrList.h"
#include "common/Text.h"
#include "product/DeferredReplace.h"
#include "product/InstallContext.h"
#include "support/BoxResponder.h"
#include "support/TmpfsDrive.h"
#include "support/Process.h"
#include "support/Registry.h"
#include "support/TempDir.h"

namespace {

// Registry key under HKEY_LOCAL_MACHINE where the system keeps its delayed file moves in the value
// named on the next line. PendingMoves, DeletePendingMoves and the fixture's save and restore all
// read or write that value.
const char kSessionManager[] = "System\\CurrentControlSet\\Control\\Session Manager";
const char kPendingMoves[] = "PendingFileRenameOperations";

// Copies each text of the list into a vector, so that gtest can compare a whole list in one
// assertion and print both sides when they differ.
std::vector<std::string> Texts(const CStrList& list) {
    std::vector<std::string> texts;
    for (int i = 0; i < list.Count(); ++i) texts.push_back(list.Text(i));
    return texts;
}

// The delayed moves as the system keeps them: pairs of source and destination, "" for a deletion.
std::vector<std::string> PendingMoves() {
    RegValue value = ReadValue(HKEY_LOCAL_MACHINE, kSessionManager, kPendingMoves);
    std::vector<std::string> texts;
    // An absent value gives an empty list, which the tests read as nothing waiting for the
    // restart.
    if (!value.exists) return texts;
    EXPECT_EQ(static_cast<DWORD>(REG_MULTI_SZ), value.type);
    std::string data = value.data;
    // A REG_MULTI_SZ ends every string in NUL and the list in one more NUL. Dropping that last NUL
    // leaves each text, empty ones included, ended by exactly one NUL. Example: Operation("a","")
    // plus the list end is "a\0\0\0"; after the pop it is "a\0\0" and splits into {"a", ""}.
    if (data.size() >= 2 && data.compare(data.size() - 2, 2, std::string(2, '\0')) == 0) data.pop_back();  // list end
    // Each pass takes the bytes up to the next NUL as one text and moves past that NUL; an empty
    // destination shows up as "".
    for (size_t start = 0; start < data.size();) {
        size_t end = data.find('\0', start);
        texts.push_back(data.substr(start, end - start));
        start = end + 1;
    }
    return texts;
}

void DeletePendingMoves() {
    HKEY key;
    // Returns quietly when the key cannot be opened for setting values, so SetUp, TearDown and the
    // plain tests can call it whether or not the value exists.
    if (RegOpenKeyExA(HKEY_LOCAL_MACHINE, kSessionManager, 0, KEY_SET_VALUE, &key) != ERROR_SUCCESS) return;
    RegDeleteValueA(key, kPendingMoves);
    RegCloseKey(key);
}

// Clears what the next start of the prefix would carry out (WinInit.ini, its backup, the delayed moves) and
// puts it back after the test, so that a simulated restart does only this test's work. The product's files
// go from a source folder into an installation folder with a long name, whose files WinInit.ini must name
// by their short names.
class InstallFolders : public testing::Test {
protected:
    // Saves and deletes WinInit.ini and its backup, then saves and deletes the delayed moves, so
    // the restart in the restart tests carries out only what the test itself schedules.
    void SetUp() override {
        for (Saved& saved : m_saved) {
            // Keeps the path and records whether the file existed along with its bytes, so
            // TearDown can tell an empty file from no file.
            saved = {saved.path, FileExists(saved.path), ReadFileBytes(saved.path)};
            DeleteFileA(saved.path.c_str());
        }
        m_moves = ReadValue(HKEY_LOCAL_MACHINE, kSessionManager, kPendingMoves);
        DeletePendingMoves();
        // The image subfolders let product files such as image\left.gif be copied and scheduled in
        // both folders.
        for (const std::string& dir : {m_source, m_source + "\\image", m_install, m_install + "\\image"})
            CreateDirectoryA(dir.c_str(), nullptr);
        // Points the context at the source folder as currentDir and at the install folder as
        // installDir; CopyProductFiles copies from the first into the second, as the full-drive
        // test also shows with the package folder.
        ASSERT_TRUE(Copy(m_context.currentDir, m_source.c_str()));
        ASSERT_TRUE(Copy(m_context.installDir, m_install.c_str()));
    }
    void TearDown() override {
        // Deletes whatever the test left and writes back only the files that existed before, so a
        // file that was absent stays absent.
        for (const Saved& saved : m_saved) {
            DeleteFileA(saved.path.c_str());
            if (saved.existed) WriteFileBytes(saved.path, saved.bytes);
        }
        DeletePendingMoves();
        // Stores the saved value back only if it existed; otherwise the value stays deleted.
        if (m_moves.exists) StoreValue(HKEY_LOCAL_MACHINE, kSessionManager, kPendingMoves, m_moves);
    }
    // Relies on WinInit.ini being the first entry of m_saved.
    const std::string& WinInit() const { return m_saved[0].path; }
    std::string Source(const std::string& name) const { return m_source + "\\" + name; }
    std::string Installed(const std::string& name) const { return m_install + "\\" + name; }
    // Copies the named files of the product, as the install copies all of them.
    bool CopyProductFilesNamed(std::initializer_list<const char*> names, CStrList& entries) {
        // Replaces the context's file list with only the given names, so CopyProductFiles works on
        // just those files. Deferred lines for files in use are added to entries.
        m_context.fileList = std::make_unique<CStrList>();
        for (const char* name : names) m_context.fileList->Add(name);
        return CopyProductFiles(m_context, entries);
    }
    using Holders = std::vector<std::unique_ptr<CProcess>>;
    Holders InstallAndRemoveFilesInUse(CStrList& entries);
    void RestartAndExpectTheFilesReplacedAndRemoved(Holders& holders);
    void ExpectWinInitToReplaceAndDeleteFilesInUse();
    void ExpectTheSystemToReplaceAndDeleteFilesInUse();

    CTempDir m_temp;
    CInstallContext m_context;
    // Members are built in the order they are declared. m_temp comes first, so its folder exists
    // before these paths are made from it; moving these fields above m_temp would break that.
    const std::string m_source = m_temp.File("source");
    // The long name with spaces gives the folder a short name that differs from it, which the
    // WinInit tests need.
    const std::string m_install = m_temp.File("Corvane Install Folder");

private:
    struct Saved {
        std::string path;
        bool existed;
        std::string bytes;
    };
    // Index 0 must stay WinInit.ini, because WinInit() reads it. The existed flags and bytes are
    // filled in by SetUp.
    Saved m_saved[2] = {{WindowsDir() + "\\WinInit.ini", false, ""}, {WindowsDir() + "\\wininit.bak", false, ""}};
    RegValue m_moves;
};

// Each class below only names the test group; they share the fixture unchanged. The
// system-specific tests assert the windowsKind that CInstallContext found, and the Me test expects
// kWindows98, so Me falls under the same kind as 98.
class DeferredReplace : public InstallFolders {};
class DeferredReplaceOnWin95 : public InstallFolders {};
class DeferredReplaceOnWin98 : public InstallFolders {};
class DeferredReplaceOnWinMe : public InstallFolders {};
class DeferredReplaceOnNt4 : public InstallFolders {};
class DeferredReplaceOnWin2k : public InstallFolders {};

// Puts the folder into a row's template: "<D>" becomes the folder as given and "<d>" a lower-case
// copy. Example: with dir "C:\ABC~1", "NUL=<d>\b.gif" becomes "NUL=c:\abc~1\b.gif", so one row can
// check that matching ignores case.
std::string Fill(std::string text, const std::string& dir) {
    std::string lower = dir;
    // CharLowerA lowers the copy in place, using the system's rules for the characters it holds.
    CharLowerA(&lower[0]);
    for (size_t at; (at = text.find("<D>")) != std::string::npos;) text.replace(at, 3, dir);
    for (size_t at; (at = text.find("<d>")) != std::string::npos;) text.replace(at, 3, lower);
    return text;
}

// Each row is the WinInit.ini before the call, the entries, and the file expected after it. Lines
// that name the folder on either side of "=" are dropped, other lines are kept in order, and the
// entries are added under [Rename]. A file without lines of the folder, like the last row with LF
// endings and no final line end, is left byte for byte.
TEST_F(DeferredReplace, WinInitGetsTheEntriesInPlaceOfTheDirectorysEarlierLines) {
    m_context.windowsKind = kWindows98;
    // WinInit.ini names files by short names, so the rows are filled with the folder's short name
    // while the call gets the long one.
    const std::string dir = ShortPath(m_install);
    // If the folder had no short name of its own, short-name matching could not be told apart from
    // matching the long name.
    ASSERT_NE(m_install, dir) << "the folder must have a short name of its own";
    const struct {
        const char* before;  // null: no file
        std::vector<const char*> entries;
        const char* after;  // null: no file
    } rows[] = {
        {nullptr, {}, nullptr},
        {nullptr, {"<D>\\CVNList.dll=<D>\\newCVNList.dll"}, "[Rename]\r\n<D>\\CVNList.dll=<D>\\newCVNList.dll\r\n"},
        {nullptr,
         {"<D>\\CVNMain.exe=<D>\\newCVNMain.exe", "NUL=<D>\\ReadMe.htm"},
         "[Rename]\r\n<D>\\CVNMain.exe=<D>\\newCVNMain.exe\r\nNUL=<D>\\ReadMe.htm\r\n"},
        {"", {"NUL=<D>\\ReadMe.htm"}, "[Rename]\r\nNUL=<D>\\ReadMe.htm\r\n"},
        {"[Rename]\r\nC:\\OTHER\\a.dll=C:\\OTHER\\newa.dll\r\nNUL=<D>\\old.txt\r\n<D>\\x.exe=<D>\\newx.exe\r\n",
         {"<D>\\CVNList.dll=<D>\\newCVNList.dll"},
         "[Rename]\r\nC:\\OTHER\\a.dll=C:\\OTHER\\newa.dll\r\n<D>\\CVNList.dll=<D>\\newCVNList.dll\r\n"},
        {"[Rename]\r\n<D>\\a.dll=<D>\\newa.dll\r\nNUL=<D>\\b.gif\r\n", {}, "[Rename]\r\n"},
        {"NUL=<D>\\b.gif", {}, ""},
        // Names of files are compared as the file system does, without regard to case, and only a whole
        // folder name is the folder: a folder whose name begins with it is another one.
        {"[Rename]\r\nNUL=<d>\\b.gif\r\n", {"NUL=<D>\\c.gif"}, "[Rename]\r\nNUL=<D>\\c.gif\r\n"},
        {"[Rename]\r\nNUL=<d>\\b.gif\r\n", {}, "[Rename]\r\n"},
        {"[Rename]\r\nNUL=<D>2\\b.gif\r\n<D>2\\x.exe=<D>2\\newx.exe\r\n",
         {},
         "[Rename]\r\nNUL=<D>2\\b.gif\r\n<D>2\\x.exe=<D>2\\newx.exe\r\n"},
        {"[Rename]\r\nC:\\OTHER\\a.dll=<d>\\a.new\r\nNUL=<D>2\\b.gif\r\n",
         {"NUL=<D>\\c.gif"},
         "[Rename]\r\nNUL=<D>2\\b.gif\r\nNUL=<D>\\c.gif\r\n"},
        {"[Rename]\nC:\\OTHER\\a.dll=C:\\OTHER\\newa.dll", {}, "[Rename]\nC:\\OTHER\\a.dll=C:\\OTHER\\newa.dll"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.before != nullptr ? row.before : "(no file)");
        // Every row starts from no file; a null before means the call finds no WinInit.ini.
        DeleteFileA(WinInit().c_str());
        if (row.before != nullptr) WriteFileBytes(WinInit(), Fill(row.before, dir));
        CStrList entries;
        for (const char* entry : row.entries) entries.Add(Fill(entry, dir).c_str());
        // A responder given no boxes, as these tests use it where the call is to show no message.
        CBoxResponder noBoxes;
        // Passes the long folder name; the rows show that the call matches lines by the folder's
        // short name.
        WritePendingEntries(m_context, entries, m_install.c_str());
        if (row.after == nullptr) {
            EXPECT_FALSE(FileExists(WinInit()));
        } else {
            EXPECT_TRUE(FileExists(WinInit()));
            EXPECT_EQ(Fill(row.after, dir), ReadFileBytes(WinInit()));
        }
    }
}

// When the folder has no short name because it does not exist, the call shows the error box, keeps
// every earlier line, and still adds the new entry.
TEST_F(DeferredReplace, WithoutTheDirectorysShortNameNoLineIsDropped) {
    m_context.windowsKind = kWindows98;
    WriteFileBytes(WinInit(), "[Rename]\r\nNUL=C:\\OTHER\\b.gif\r\n");
    CStrList entries;
    entries.Add("NUL=C:\\OTHER\\c.gif");
    CBoxResponder boxes{{"GSPN Error Code =2", "CVNSetup.exe", MB_OK | MB_ICONHAND, IDOK}};
    WritePendingEntries(m_context, entries, m_temp.File("missing").c_str());
    EXPECT_EQ("[Rename]\r\nNUL=C:\\OTHER\\b.gif\r\nNUL=C:\\OTHER\\c.gif\r\n", ReadFileBytes(WinInit()));
}

// The new copy was never written, so on 98 it has no short name to write. The call shows the error
// box and adds no entry.
TEST_F(DeferredReplace, ANewCopyWithoutAShortNameIsReportedAndNotScheduled) {
    m_context.windowsKind = kWindows98;
    WriteFileBytes(Installed("CVNList.dll"), "old");
    CStrList entries;
    CBoxResponder boxes{{"GSPN Error Code =2", "CVNSetup.exe", MB_OK | MB_ICONHAND, IDOK}};
    ScheduleReplacement(m_context, Installed("CVNList.dll").c_str(), Installed("newCVNList.dll").c_str(), entries);
    EXPECT_EQ(0, entries.Count());
}

// The rows cover files in the folder and in a subfolder. They also cover code page 932 names such
// as ソ and 表, whose second byte is the backslash byte, so the search for the last separator must
// step over double-byte characters. Example: "image\ソ表.gif" gives "image\newソ表.gif".
TEST(NewCopyPath, NewGoesBeforeTheFileNameBesideTheFile) {
    const struct {
        const char* dir;
        const char* name;
        const char* expected;
    } rows[] = {
        {"C:\\Program Files\\Corvane", "CVNList.dll", "C:\\Program Files\\Corvane\\newCVNList.dll"},
        {"C:\\Program Files\\Corvane", "image\\left.gif", "C:\\Program Files\\Corvane\\image\\newleft.gif"},
        {"C:\\表示", "image\\ソ表.gif", "C:\\表示\\image\\newソ表.gif"},
        {"C:\\表示", "ソ\\表.gif", "C:\\表示\\ソ\\new表.gif"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(Utf8(row.name));
        // The buffer starts as "x", so the check at the end can see a failing call leave it empty.
        // 260 is MAX_PATH.
        char path[260] = "x";
        EXPECT_TRUE(MakeNewCopyPath(path, row.dir, row.name));
        EXPECT_EQ(Utf8(row.expected), Utf8(path));
    }
    // "C:\" plus 250 characters is 253; adding "\newCVNList.dll" gives 268 characters, which
    // cannot fit in 260 bytes with its NUL.
    std::string longDir = "C:\\" + std::string(250, 'd');
    char path[260] = "x";
    EXPECT_FALSE(MakeNewCopyPath(path, longDir.c_str(), "CVNList.dll"));
    EXPECT_STREQ("", path);
}

TEST_F(DeferredReplace, AFileNotInUseIsCopiedOverTheOldOne) {
    // Covers a file at the top of the folder and one in a subfolder. Neither is in use, so each is
    // overwritten at once, with no entry and no new copy left beside it.
    for (const char* name : {"CVNMain.exe", "image\\fav.gif"}) {
        SCOPED_TRACE(name);
        WriteFileBytes(Source(name), std::string("new ") + name);
        WriteFileBytes(Installed(name), "old");
        CStrList entries;
        CBoxResponder noBoxes;
        EXPECT_TRUE(CopyProductFilesNamed({name}, entries));
        EXPECT_EQ(std::string("new ") + name, ReadFileBytes(Installed(name)));
        EXPECT_EQ(0, entries.Count());
    }
    EXPECT_FALSE(FileExists(Installed("newCVNMain.exe")));
    EXPECT_FALSE(FileExists(Installed("image\\newfav.gif")));
}

TEST_F(DeferredReplace, AnyOtherCopyFailureAbortsTheInstallation) {
    // With the target subfolder gone, left.gif fails for lack of a target folder, while fav.gif
    // fails because it has no source file.
    RemoveDirectoryA(Installed("image").c_str());  // no folder to copy into
    WriteFileBytes(Source("image\\left.gif"), "new");
    const struct {
        const char* name;
        const char* text;
    } rows[] = {
        {"image\\fav.gif", "image\\fav.gif コピー失敗 インストールを中止します。"},    // no source
        {"image\\left.gif", "image\\left.gif コピー失敗 インストールを中止します。"},  // no target folder
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        CStrList entries;
        CBoxResponder boxes{{row.text, "CVNSetup.exe", MB_OK | MB_ICONHAND, IDOK}};
        // Either failure shows the named box and makes the copy return false, without adding an
        // entry.
        EXPECT_FALSE(CopyProductFilesNamed({row.name}, entries));
        EXPECT_EQ(0, entries.Count());
    }
}

TEST_F(DeferredReplace, AFileInUseWhoseNewCopyCannotBeMadeAbortsTheInstallation) {
    WriteFileBytes(Source("CVNList.dll"), "new");
    WriteFileBytes(Installed("CVNList.dll"), "old");
    // A folder already holding the new copy's name keeps the new copy from being made. The held
    // old file makes the copy take the in-use path.
    CreateDirectoryA(Installed("newCVNList.dll").c_str(), nullptr);  // takes the new copy's name
    auto holder = HoldFile(Installed("CVNList.dll"));
    CStrList entries;
    CBoxResponder boxes{
        {"CVNList.dll コピー失敗 インストールを中止します。", "CVNSetup.exe", MB_OK | MB_ICONHAND, IDOK}};
    EXPECT_FALSE(CopyProductFilesNamed({"CVNList.dll"}, entries));
    EXPECT_EQ(0, entries.Count());
    EXPECT_TRUE(PendingMoves().empty());
}

// The drive fills up during the copy: no file of the product is left cut short, the files of an earlier
// installation stay as they were, and no new copy is left behind.
TEST(CopyOnAFullDrive, LeavesNoFileCutShortAndTheInstalledFilesAsTheyWere) {
    // The test uses a separate small drive so it can be filled without touching the disk the other
    // tests use.
    CTmpfsDrive drive;
    ASSERT_TRUE(drive.Ready());
    // Runs once over an earlier installation, whose files must stay old, and once into an empty
    // folder, which must stay without the product's files.
    for (bool reinstall : {true, false}) {
        SCOPED_TRACE(reinstall ? "over an installation" : "a new installation");
        const std::string dir = drive.Path(reinstall ? "Corvane" : "New Corvane");
        CreateDirectoryA(dir.c_str(), nullptr);
        CreateDirectoryA((dir + "\\image").c_str(), nullptr);
        for (const char* name : kPackageFiles) {
            if (reinstall) WriteFileBytes(dir + "\\" + name, std::string("old ") + name);
        }
        // The drive is filled but for less room than the first file needs, whatever the files' sizes.
        const std::string filler = drive.Path("filler");
        {
            // The filler is written in 4096-byte blocks until a write fails or comes up short. It
            // is then cut back by half the size of CVNMain.exe, leaving that much room plus
            // whatever the last block could not fill. Example: for a 100000-byte program, 50000
            // bytes are freed.
            UniqueHandle file(CreateFileA(filler.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr));
            ASSERT_TRUE(file);
            const std::string block(4096, 'f');
            DWORD written = 0;
            while (WriteFile(file.Get(), block.data(), 4096, &written, nullptr) && written == 4096) {}
            const LONG room = static_cast<LONG>(ReadFileBytes(PackageDir() + "\\CVNMain.exe").size() / 2);
            // A negative offset from FILE_END moves the pointer back by room bytes, and
            // SetEndOfFile cuts the file there.
            SetFilePointer(file.Get(), -room, nullptr, FILE_END);
            ASSERT_TRUE(SetEndOfFile(file.Get()));
        }
        // Scope ends before this, so the filler's handle is closed and its size is final before
        // the copy starts.
        CInstallContext context;
        ASSERT_TRUE(Copy(context.currentDir, PackageDir().c_str()));
        ASSERT_TRUE(Copy(context.installDir, dir.c_str()));
        CStrList entries;
        {
            CBoxResponder boxes{
                {"CVNMain.exe コピー失敗 インストールを中止します。", "CVNSetup.exe", MB_OK | MB_ICONHAND, IDOK}};
            // The box names CVNMain.exe, the first file to run out of room, and the copy returns
            // false.
            EXPECT_FALSE(CopyProductFiles(context, entries));
        }
        // The filler is deleted before the checks so that the next round starts with a drive that
        // has room.
        DeleteFileA(filler.c_str());
        EXPECT_EQ(0, entries.Count());
        for (const char* name : kPackageFiles) {
            // Splits a name like "image\x.gif" into "image\" and "x.gif", so the check below can
            // build the new copy's name "image\newx.gif".
            std::string file = name, folder = "";
            if (file.find('\\') != std::string::npos) {
                folder = file.substr(0, file.find('\\') + 1);
                file = file.substr(folder.size());
            }
            // After a reinstall each file keeps its old bytes. After a new installation it does
            // not exist, so its bytes read as empty.
            EXPECT_EQ(reinstall ? std::string("old ") + name : "", ReadFileBytes(dir + "\\" + name)) << name;
            EXPECT_EQ(reinstall, FileExists(dir + "\\" + name)) << name;
            EXPECT_FALSE(FileExists(dir + "\\" + folder + "new" + file)) << name;
        }
    }
}

TEST_F(DeferredReplace, DeletingAFileNotInUseOrMissingSchedulesNothing) {
    // On every kind a file not in use is deleted at once. CVNMain.exe was never written, so
    // deleting it does nothing. Neither call schedules anything.
    for (int kind : {kWindows95, kWindows98, kWindowsNT4, kWindows2000}) {
        SCOPED_TRACE(kind);
        m_context.windowsKind = kind;
        WriteFileBytes(Installed("ReadMe.htm"), "old");
        CStrList entries;
        CBoxResponder noBoxes;
        DeleteNowOrLater(m_context, m_install.c_str(), "ReadMe.htm", entries);
        DeleteNowOrLater(m_context, m_install.c_str(), "CVNMain.exe", entries);
        EXPECT_FALSE(FileExists(Installed("ReadMe.htm")));
        EXPECT_EQ(0, entries.Count());
        EXPECT_TRUE(PendingMoves().empty());
    }
}

// The system's delayed operations cannot be written (a user without the machine key's rights on Windows
// 2000): a file in use is named and not counted, so no restart is asked for that would change nothing.
TEST_F(DeferredReplace, AnOperationThatCannotBeScheduledIsNamedAndNotCounted) {
    WriteFileBytes(Installed("CVNList.dll"), "old");
    WriteFileBytes(Installed("newCVNList.dll"), "new");
    WriteFileBytes(Installed("CVNTray.exe"), "old");
    Holders holders;
    holders.push_back(HoldFile(Installed("CVNList.dll")));
    holders.push_back(HoldFile(Installed("CVNTray.exe")));
    // Makes the Session Manager key readable only, so the delayed moves cannot be written while
    // both files are held.
    CDeniedKey readOnly(HKEY_LOCAL_MACHINE, kSessionManager, KEY_READ);
    CStrList entries;
    {
        const UINT error = MB_OK | MB_ICONHAND;
        CBoxResponder boxes{{Installed("CVNList.dll") + " は使用中で、再起動後の置き換えも設定できませんでした。",
                             "CVNSetup.exe", error, IDOK},
                            {Installed("CVNTray.exe") + " は使用中で、再起動後の削除も設定できませんでした。",
                             "CVNSetup.exe", error, IDOK}};
        // Both calls name their file in a box. ScheduleReplacement returns false, and neither
        // operation adds an entry or a delayed move.
        EXPECT_FALSE(ScheduleReplacement(m_context, Installed("CVNList.dll").c_str(),
                                         Installed("newCVNList.dll").c_str(), entries));
        DeleteNowOrLater(m_context, m_install.c_str(), "CVNTray.exe", entries);
    }
    EXPECT_EQ(0, entries.Count());
    EXPECT_TRUE(PendingMoves().empty());
}

// The install stops before any file is replaced when a file in use cannot wait for the next start: every
// installed file stays as it was, no new copy is left, and nothing waits for the restart.
TEST_F(DeferredReplace, ACopyWhoseFileInUseCannotWaitLeavesTheInstallationAsItWas) {
    // CVNMain.exe is not in use and comes first in the list, yet it must still hold its old bytes
    // when the held CVNList.dll cannot wait for the restart.
    for (const char* name : {"CVNMain.exe", "CVNList.dll"}) {
        WriteFileBytes(Source(name), std::string("new ") + name);
        WriteFileBytes(Installed(name), std::string("old ") + name);
    }
    auto holder = HoldFile(Installed("CVNList.dll"));
    CDeniedKey readOnly(HKEY_LOCAL_MACHINE, kSessionManager, KEY_READ);
    CStrList entries;
    {
        const UINT error = MB_OK | MB_ICONHAND;
        CBoxResponder boxes{{Installed("CVNList.dll") + " は使用中で、再起動後の置き換えも設定できませんでした。",
                             "CVNSetup.exe", error, IDOK}};
        EXPECT_FALSE(CopyProductFilesNamed({"CVNMain.exe", "CVNList.dll"}, entries));
    }
    // Ends the holder before the reads so that the held file can be opened.
    holder.reset();
    EXPECT_EQ("old CVNMain.exe", ReadFileBytes(Installed("CVNMain.exe")));
    EXPECT_EQ("old CVNList.dll", ReadFileBytes(Installed("CVNList.dll")));
    EXPECT_FALSE(FileExists(Installed("newCVNMain.exe")));
    EXPECT_FALSE(FileExists(Installed("newCVNList.dll")));
    EXPECT_EQ(0, entries.Count());
    EXPECT_TRUE(PendingMoves().empty());
}

// A read-only file of the product goes at once; anything else that cannot be deleted without another
// program holding it is named, and nothing waits for the next start.
TEST_F(DeferredReplace, OnlyAFileInUseWaitsForTheNextStart) {
    // A read-only file goes at once. A folder where the program file was cannot be deleted as a
    // file, so its box is shown and nothing is scheduled.
    for (int kind : {kWindows98, kWindows2000}) {
        SCOPED_TRACE(kind);
        m_context.windowsKind = kind;
        WriteFileBytes(Installed("ReadMe.htm"), "old");
        ASSERT_TRUE(SetFileAttributesA(Installed("ReadMe.htm").c_str(), FILE_ATTRIBUTE_READONLY));
        CreateDirectoryA(Installed("CVNMain.exe").c_str(), nullptr);  // a folder where the program was
        CStrList entries;
        {
            CBoxResponder boxes{{Installed("CVNMain.exe") + " 削除に失敗", "CVNSetup.exe", MB_OK | MB_ICONHAND, IDOK}};
            DeleteNowOrLater(m_context, m_install.c_str(), "ReadMe.htm", entries);
            DeleteNowOrLater(m_context, m_install.c_str(), "CVNMain.exe", entries);
        }
        EXPECT_FALSE(FileExists(Installed("ReadMe.htm")));
        EXPECT_TRUE(FileExists(Installed("CVNMain.exe")));
        EXPECT_EQ(0, entries.Count());
        EXPECT_TRUE(PendingMoves().empty());
        // Removes the folder so the next kind starts from the same state.
        RemoveDirectoryA(Installed("CVNMain.exe").c_str());
    }
}

// CVNList.dll and image\left.gif are installed and CVNTray.exe is removed while running programs hold all
// three, as when the install or the uninstall runs beside the tray program and the shell.
InstallFolders::Holders InstallFolders::InstallAndRemoveFilesInUse(CStrList& entries) {
    Holders holders;
    // Each file gets a new source and an old installed copy, and a running process holds the
    // installed copy.
    for (const char* name : {"CVNList.dll", "image\\left.gif", "CVNTray.exe"}) {
        WriteFileBytes(Source(name), std::string("new ") + name);
        WriteFileBytes(Installed(name), "old");
        holders.push_back(HoldFile(Installed(name)));
    }
    // The copy succeeds although two targets are in use: their new copies are placed beside them
    // and recorded in entries.
    EXPECT_TRUE(CopyProductFilesNamed({"CVNList.dll", "image\\left.gif"}, entries));
    DeleteNowOrLater(m_context, m_install.c_str(), "CVNTray.exe", entries);
    EXPECT_EQ("new image\\left.gif", ReadFileBytes(Installed("image\\newleft.gif"))) << "beside the file in use";
    // "new" goes before the file name, not before the subfolder.
    EXPECT_FALSE(FileExists(Installed("newimage")));
    // Where the entries go depends on the kind: WinInit.ini on 95, 98 and Me, the system's delayed
    // moves on NT 4 and 2000, as the two checks below show. The holders are returned so the files
    // stay in use until the restart.
    WritePendingEntries(m_context, entries, m_install.c_str());
    return holders;
}

void InstallFolders::RestartAndExpectTheFilesReplacedAndRemoved(Holders& holders) {
    // The restart ends every program, so the holders are ended first to let the files be replaced
    // and deleted.
    holders.clear();  // the restart ends every program
    RestartWindows();
    EXPECT_EQ("new CVNList.dll", ReadFileBytes(Installed("CVNList.dll")));
    EXPECT_EQ("new image\\left.gif", ReadFileBytes(Installed("image\\left.gif")));
    for (const char* gone : {"newCVNList.dll", "image\\newleft.gif", "CVNTray.exe"})
        EXPECT_FALSE(FileExists(Installed(gone))) << gone;
}

void InstallFolders::ExpectWinInitToReplaceAndDeleteFilesInUse() {
    CBoxResponder noBoxes;
    CStrList entries;
    Holders holders = InstallAndRemoveFilesInUse(entries);
    // On these systems an entry is "target=new copy" in short names, and a deletion is "NUL=file".
    // WinInit.ini must hold exactly these lines, in this order, under [Rename].
    const std::string lines[] = {
        ShortPath(Installed("CVNList.dll")) + "=" + ShortPath(Installed("newCVNList.dll")),
        ShortPath(Installed("image\\left.gif")) + "=" + ShortPath(Installed("image\\newleft.gif")),
        "NUL=" + ShortPath(Installed("CVNTray.exe"))};
    EXPECT_EQ(std::vector<std::string>(std::begin(lines), std::end(lines)), Texts(entries));
    EXPECT_EQ("[Rename]\r\n" + lines[0] + "\r\n" + lines[1] + "\r\n" + lines[2] + "\r\n", ReadFileBytes(WinInit()));
    EXPECT_TRUE(PendingMoves().empty());
    RestartAndExpectTheFilesReplacedAndRemoved(holders);
}

TEST_F(DeferredReplaceOnWin95, FilesInUseAreReplacedAndDeletedAtTheNextStartThroughWinInit) {
    ASSERT_EQ(kWindows95, m_context.windowsKind);
    ExpectWinInitToReplaceAndDeleteFilesInUse();
}

TEST_F(DeferredReplaceOnWin98, FilesInUseAreReplacedAndDeletedAtTheNextStartThroughWinInit) {
    ASSERT_EQ(kWindows98, m_context.windowsKind);
    ExpectWinInitToReplaceAndDeleteFilesInUse();
}

TEST_F(DeferredReplaceOnWinMe, FilesInUseAreReplacedAndDeletedAtTheNextStartThroughWinInit) {
    ASSERT_EQ(kWindows98, m_context.windowsKind);
    ExpectWinInitToReplaceAndDeleteFilesInUse();
}

void InstallFolders::ExpectTheSystemToReplaceAndDeleteFilesInUse() {
    CBoxResponder noBoxes;
    CStrList entries;
    Holders holders = InstallAndRemoveFilesInUse(entries);
    // Here the entries hold the long names of the new copies and of the file to delete.
    EXPECT_EQ((std::vector<std::string>{Installed("newCVNList.dll"), Installed("image\\newleft.gif"),
                                        Installed("CVNTray.exe")}),
              Texts(entries));
    EXPECT_EQ(
        (std::vector<std::string>{"\\??\\" + Installed("newCVNList.dll"), "!\\??\\" + Installed("CVNList.dll"),
                                  "\\??\\" + Installed("image\\newleft.gif"), "!\\??\\" + Installed("image\\left.gif"),
                                  "\\??\\" + Installed("CVNTray.exe"), ""}),
        PendingMoves());
    EXPECT_FALSE(FileExists(WinInit()));
    RestartAndExpectTheFilesReplacedAndRemoved(holders);
}

TEST_F(DeferredReplaceOnNt4, FilesInUseAreReplacedAndDeletedByTheSystemAtRestart) {
    ASSERT_EQ(kWindowsNT4, m_context.windowsKind);
    ExpectTheSystemToReplaceAndDeleteFilesInUse();
}

TEST_F(DeferredReplaceOnWin2k, FilesInUseAreReplacedAndDeletedByTheSystemAtRestart) {
    ASSERT_EQ(kWindows2000, m_context.windowsKind);
    ExpectTheSystemToReplaceAndDeleteFilesInUse();
}

// A delayed operation as the system keeps it: the source, then the destination ("" for a deletion).
std::string Operation(const std::string& source, const std::string& destination) {
    // Each text ends in its own NUL. Joining operations and adding one more NUL forms a
    // REG_MULTI_SZ. Example: Operation("a", "") is "a\0\0".
    return source + '\0' + destination + '\0';
}

// A reinstall before the restart: what an earlier run left for the installation folder goes, whatever case
// the folder was typed in; every other operation stays as it was, in its order.
void ExpectEarlierOperationsOfTheFolderDropped(int kind, bool dropped) {
    CBoxResponder noBoxes;
    CInstallContext context;
    ASSERT_EQ(kind, context.windowsKind);
    // The folder holds a space and a non-ASCII character, so matching must handle both.
    const std::string folder = "C:\\Program Files\\Corvane 表";
    const std::string elsewhere[] = {"\\??\\C:\\other\\a.dll",       "",
                                     "\\??\\" + folder + "2\\x.exe", "",
                                     "\\??\\C:\\other\\c.new",       "!\\??\\C:\\other\\c.dll"};
    RegValue stored;
    stored.exists = true;
    stored.type = REG_MULTI_SZ;
    stored.data = Operation("\\??\\" + folder + "\\CVNSetup.exe", "") + Operation(elsewhere[0], elsewhere[1]) +
                  Operation("\\??\\c:\\program files\\corvane 表\\newCVNList.dll",
                            "!\\??\\c:\\program files\\corvane 表\\CVNList.dll") +
                  Operation(elsewhere[2], elsewhere[3]) +
                  Operation("\\??\\C:\\temp\\b.new", "!\\??\\" + folder + "\\image\\left.gif") +
                  Operation(elsewhere[4], elsewhere[5]) + std::string(1, '\0');
    StoreValue(HKEY_LOCAL_MACHINE, kSessionManager, kPendingMoves, stored);
    DropDelayedOperationsOf(context, folder.c_str());
    // Where WinInit.ini serves, the value must not be touched, so it is compared whole with what
    // was stored.
    if (dropped)
        EXPECT_EQ(std::vector<std::string>(std::begin(elsewhere), std::end(elsewhere)), PendingMoves());
    else
        EXPECT_EQ(stored, ReadValue(HKEY_LOCAL_MACHINE, kSessionManager, kPendingMoves)) << "left as it was";

    // With nothing else left the value goes.
    stored.data = Operation("\\??\\" + folder + "\\CVNSetup.exe", "") + std::string(1, '\0');
    StoreValue(HKEY_LOCAL_MACHINE, kSessionManager, kPendingMoves, stored);
    DropDelayedOperationsOf(context, folder.c_str());
    EXPECT_EQ(!dropped, ReadValue(HKEY_LOCAL_MACHINE, kSessionManager, kPendingMoves).exists);
    // This plain test has no fixture to restore the value, so it deletes it itself.
    DeletePendingMoves();
}

// Operations of the folder that cannot be dropped would undo the install at the next start: it is told.
TEST(DelayedOperationsOnWin2k, ThatCannotBeDroppedAreReported) {
    CInstallContext context;
    const std::string folder = "C:\\Program Files\\Corvane";
    RegValue stored;
    stored.exists = true;
    stored.type = REG_MULTI_SZ;
    stored.data = Operation("\\??\\" + folder + "\\CVNSetup.exe", "") + std::string(1, '\0');
    StoreValue(HKEY_LOCAL_MACHINE, kSessionManager, kPendingMoves, stored);
    {
        // With the key readable only, the operation cannot be removed: the box is shown, the call
        // returns false, and the value must stay byte for byte.
        CDeniedKey readOnly(HKEY_LOCAL_MACHINE, kSessionManager, KEY_READ);
        CBoxResponder boxes{
            {"再起動後に予定されている " + folder +
                 " のファイル操作を取り消せませんでした。\nWindows を再起動してからインストールしてください。",
             "CVNSetup.exe", MB_OK | MB_ICONHAND, IDOK}};
        EXPECT_FALSE(DropDelayedOperationsOf(context, folder.c_str()));
    }
    EXPECT_EQ(stored, ReadValue(HKEY_LOCAL_MACHINE, kSessionManager, kPendingMoves));
    DeletePendingMoves();
}

TEST(DelayedOperationsOnNt4, OfTheFolderAreDroppedBeforeAReinstall) {
    ExpectEarlierOperationsOfTheFolderDropped(kWindowsNT4, true);
}
TEST(DelayedOperationsOnWin2k, OfTheFolderAreDroppedBeforeAReinstall) {
    ExpectEarlierOperationsOfTheFolderDropped(kWindows2000, true);
}
TEST(DelayedOperationsOnWin98, AreLeftAloneWhereWinInitServes) {
    ExpectEarlierOperationsOfTheFolderDropped(kWindows98, false);
}

// Reads the process token's privileges into a 4096-byte buffer and returns the enabled flag of the
// shutdown privilege. It returns false when the token cannot be opened, the list does not fit, or
// the privilege is not listed.
bool ShutdownPrivilegeEnabled() {
    HANDLE token;
    if (!OpenProcessToken(GetCurrentProcess(), TOKEN_QUERY, &token)) return false;
    LUID shutdown;
    LookupPrivilegeValueA(nullptr, "SeShutdownPrivilege", &shutdown);
    std::vector<char> buffer(4096);
    DWORD size = 0;
    bool enabled = false;
    if (GetTokenInformation(token, TokenPrivileges, buffer.data(), static_cast<DWORD>(buffer.size()), &size)) {
        auto* privileges = reinterpret_cast<TOKEN_PRIVILEGES*>(buffer.data());
        for (DWORD i = 0; i < privileges->PrivilegeCount; ++i) {
            const LUID_AND_ATTRIBUTES& p = privileges->Privileges[i];
            // A LUID is a struct with no equality operator, so its two parts are compared one by
            // one.
            if (p.Luid.LowPart == shutdown.LowPart && p.Luid.HighPart == shutdown.HighPart)
                enabled = (p.Attributes & SE_PRIVILEGE_ENABLED) != 0;
        }
    }
    CloseHandle(token);
    return enabled;
}

void ExpectShutdownRight(int kind, bool enabled) {
    CBoxResponder noBoxes;
    CInstallContext context;
    ASSERT_EQ(kind, context.windowsKind);
    // The privilege must start disabled, so that finding it enabled afterwards shows
    // EnableShutdownRight enabled it.
    ASSERT_FALSE(ShutdownPrivilegeEnabled()) << "a new process starts without it";
    EnableShutdownRight(context);
    EXPECT_EQ(enabled, ShutdownPrivilegeEnabled());
}

TEST(ShutdownRightOnNt4, IsEnabledWithoutAMessage) { ExpectShutdownRight(kWindowsNT4, true); }
TEST(ShutdownRightOnWin2k, IsEnabledWithoutAMessage) { ExpectShutdownRight(kWindows2000, true); }
// On 98 the call must leave the privilege disabled and show no message.
TEST(ShutdownRightOnWin98, IsLeftAlone) { ExpectShutdownRight(kWindows98, false); }

}  // namespace
