// The history clean-ups on real files: what they keep, what they ask, and that a file they cannot read
// or write is never replaced and always named to the user.
#include "ListsFixture.h"

#include <chrono>

#include "common/StrList.h"
#include "lists/ListFiles.h"
#include "settings/PageTable.h"
#include "settings/SettingsPage.h"
#include "settings/SettingsTabs.h"
#include "settings/SettingsWindow.h"
#include "support/Dialogs.h"

namespace {

// The questions each clean-up asks before touching the file; IDYES lets it go ahead.
const ExpectedBox kAskMissing = {"本当に削除していいですか", "存在しないフォルダの履歴からの削除",
                                 MB_YESNO | MB_ICONQUESTION, IDYES};
const ExpectedBox kAskNetwork = {"本当に削除していいですか", "ネットワーク上の履歴からの削除",
                                 MB_YESNO | MB_ICONQUESTION, IDYES};
const ExpectedBox kAskClear = {"本当に全部の履歴を削除していいですか", "Corvane", MB_YESNO | MB_ICONQUESTION, IDYES};
// Shown when RecordDir is missing or empty, in place of reading anything.
const ExpectedBox kNoPlace = {"CVNRecent.lst の置き場所 (RecordDir) が登録されていないか、長すぎます。\n"
                              "ファイルは変更しません。",
                              "CVNSetup.exe", MB_OK | MB_ICONHAND, IDOK};

// The three clean-ups with their questions; missing folders reads RecordDir, the others take the path.
struct CleanUp {
    const char* name;
    // The owner window passed to each clean-up is null. The missing-folders clean-up ignores the
    // path and finds the file from RecordDir itself.
    void (*run)(const std::string& path);
    ExpectedBox ask;
};
const CleanUp kCleanUps[] = {
    {"missing", [](const std::string&) { RemoveMissingFolders(nullptr); }, kAskMissing},
    {"network", [](const std::string& path) { RemoveNetworkFolders(nullptr, path.c_str()); }, kAskNetwork},
    {"clear", [](const std::string& path) { ClearHistory(nullptr, path.c_str()); }, kAskClear},
};

// Copies a question with another answer, such as IDNO.
ExpectedBox Answered(ExpectedBox box, int press) {
    box.press = press;
    return box;
}

using ListsCleanUp = ListsFixture;

// Lines that are not folders go, in order: the missing "gone", plain.txt (a file) and the empty
// line. Network paths and both "kept" lines stay, so duplicates are not merged. RecordDir ends in
// a double-byte character whose second byte is a backslash, and the history must still be found
// inside it.
TEST_F(ListsCleanUp, MissingFoldersGoNetworkAndExistingFoldersStayInOrder) {
    CreateDirectoryA(dir.File("kept").c_str(), nullptr);
    CreateDirectoryA(dir.File("表示").c_str(), nullptr);
    WriteFileBytes(dir.File("plain.txt"), "x");
    // A RecordDir whose last character ends in the byte of a backslash (ソ is 83 5C).
    const std::string records = dir.File("ソ");
    CreateDirectoryA(records.c_str(), nullptr);
    StoreValue(HKEY_CURRENT_USER, kListsSettingsKey, "RecordDir", Sz(records));
    WriteFileBytes(records + "\\CVNRecent.lst",
                   Lines({dir.File("gone"), "\\\\nowhere\\share", dir.File("kept"), dir.File("plain.txt"),
                          dir.File("表示"), "", "\\\\nowhere\\other", dir.File("kept")}));
    {
        CBoxResponder boxes{kAskMissing};
        RemoveMissingFolders(nullptr);
    }
    EXPECT_EQ(Lines({"\\\\nowhere\\share", dir.File("kept"), dir.File("表示"), "\\\\nowhere\\other", dir.File("kept")}),
              ReadFileBytes(records + "\\CVNRecent.lst"));
}

// After No, each clean-up leaves the file byte for byte, including its last line, which has no
// line end.
TEST_F(ListsCleanUp, AnswerNoLeavesTheFileUntouched) {
    const std::string stored = "C:\\gone\\nowhere\r\n\\\\pc\\share\r\nC:\\last";
    for (const CleanUp& row : kCleanUps) {
        SCOPED_TRACE(row.name);
        WriteRecent(stored);
        {
            CBoxResponder boxes{Answered(row.ask, IDNO)};
            row.run(RecentPath());
        }
        EXPECT_EQ(stored, Recent());
    }
}

// Only the network line goes; the damaged lines come out as the fixture expects when saved.
TEST_F(ListsCleanUp, NetworkFoldersGoAndEveryDamagedLineStays) {
    WriteRecent("\\\\pc\\share\r\n" + std::string(kDamagedLines));
    {
        CBoxResponder boxes{kAskNetwork};
        RemoveNetworkFolders(nullptr, RecentPath().c_str());
    }
    EXPECT_EQ(kDamagedLinesSaved, Recent());
}

// Clearing writes an empty file, creating one when none was there.
TEST_F(ListsCleanUp, ClearLeavesAnEmptyFileAlsoWhereThereWasNone) {
    for (bool existed : {true, false}) {
        SCOPED_TRACE(existed);
        DeleteFileA(RecentPath().c_str());
        if (existed) WriteRecent(Lines({"C:\\a", "\\\\pc\\b"}));
        {
            CBoxResponder boxes{kAskClear};
            ClearHistory(nullptr, RecentPath().c_str());
        }
        EXPECT_TRUE(FileExists(RecentPath()));
        EXPECT_EQ("", Recent());
    }
}

// Where the history cannot be read, no clean-up writes anything: the user is told which file, and
// an unknown RecordDir never leads to a file at the root of the current drive.
TEST_F(ListsCleanUp, UnreadableHistoryIsNamedAndNeverWritten) {
    const std::string stored = Lines({"C:\\gone\\nowhere", "\\\\pc\\share"});
    const std::string missingDir = dir.File("no such folder");
    const std::string missingFile = missingDir + "\\CVNRecent.lst";
    const ExpectedBox noFolder = {missingFile + "\nのフォルダがありません。\nファイルは変更しません。", "CVNSetup.exe",
                                  MB_OK | MB_ICONHAND, IDOK};
    enum Setup { kNoRecordDir, kEmptyRecordDir, kMissingFolder, kFolderInstead, kLocked };
    const struct {
        const char* name;
        Setup setup;
        // The settings window passes this path; missing folders reads RecordDir instead.
        std::string path;  // what the settings window formed from RecordDir
        ExpectedBox told;
    } rows[] = {
        {"no RecordDir", kNoRecordDir, "\\CVNRecent.lst", kNoPlace},
        {"empty RecordDir", kEmptyRecordDir, "\\CVNRecent.lst", kNoPlace},
        {"missing folder", kMissingFolder, missingFile, noFolder},
        {"a folder of that name", kFolderInstead, RecentPath(), UnreadableBox(RecentPath())},
        {"held by another program", kLocked, RecentPath(), UnreadableBox(RecentPath())},
    };
    // Removes any root file from before, so the check below sees only what these rows write.
    DeleteFileA("\\CVNRecent.lst");
    for (const auto& row : rows) {
        for (const CleanUp& cleanUp : kCleanUps) {
            SCOPED_TRACE(std::string(row.name) + ", " + cleanUp.name);
            // Removes the folder the "a folder of that name" row made, so WriteRecent can write
            // the file again.
            RemoveDirectoryA(RecentPath().c_str());
            WriteRecent(stored);
            if (row.setup == kNoRecordDir) DeleteTree(HKEY_CURRENT_USER, kListsSettingsKey);
            if (row.setup == kEmptyRecordDir) StoreValue(HKEY_CURRENT_USER, kListsSettingsKey, "RecordDir", Sz(""));
            if (row.setup == kMissingFolder) StoreValue(HKEY_CURRENT_USER, kListsSettingsKey, "RecordDir", Sz(missingDir));
            if (row.setup == kFolderInstead) {
                DeleteFileA(RecentPath().c_str());
                CreateDirectoryA(RecentPath().c_str(), nullptr);
            }
            {
                // Rows without the lock hold an unused file instead, so each row runs under the
                // same scope.
                CLockedFile lock(row.setup == kLocked ? RecentPath() : dir.File("unused"), 0);
                // The question comes first and the named failure second, so every clean-up asks
                // before it reads.
                CBoxResponder boxes{cleanUp.ask, row.told};
                cleanUp.run(row.path);
            }
            EXPECT_FALSE(FileExists("\\CVNRecent.lst")) << "nothing at the root of the current drive";
            EXPECT_FALSE(FileExists(missingDir));
            // The row with a folder in the file's place has no file to read back.
            if (row.setup != kFolderInstead) {
                EXPECT_EQ(stored, Recent());
            }
            // Restores RecordDir for the next row.
            StoreValue(HKEY_CURRENT_USER, kListsSettingsKey, "RecordDir", Sz(dir.Path()));
        }
    }
}

// The recent folders page's buttons on a history of another encoding: only "履歴全部の削除" touches it,
// and empties it, as the user asked.
TEST_F(ListsCleanUp, PageButtonsLeaveAFileOfAnotherEncodingButClearEmptiesIt) {
    enum { kNetworkButton = 1075, kClearButton = 1076, kMissingButton = 1077 };
    const struct {
        int button;
        ExpectedBox ask;
        bool clears;
    } buttons[] = {{kNetworkButton, kAskNetwork, false}, {kMissingButton, kAskMissing, false}, {kClearButton, kAskClear, true}};
    CreateDirectoryA(dir.File("kept").c_str(), nullptr);
    // The real settings window is built, and its recent folders page receives the clicks.
    CSettingsWindow window(GetModuleHandleA(nullptr));
    ASSERT_TRUE(window.IsReady());
    HWND page = window.Tabs().Page(kTabRecentFolders)->Window();
    for (const ForeignText& text : ForeignTexts({dir.File("kept"), "\\\\pc\\share", dir.File("gone")})) {
        for (const auto& row : buttons) {
            SCOPED_TRACE(std::string(text.name) + ", button " + std::to_string(row.button));
            WriteRecent(text.bytes);
            {
                CBoxResponder boxes{row.ask};
                // Network and missing folders name the file after the question; clear only asks,
                // then empties the file.
                if (!row.clears) boxes.Expect(UnreadableBox(RecentPath()));
                Click(page, row.button);
            }
            EXPECT_EQ(row.clears ? "" : text.bytes, Recent());
        }
    }
}

TEST_F(ListsCleanUp, FailedWriteIsNamedAndLeavesTheFile) {
    const std::string stored = Lines({"C:\\gone\\nowhere", "\\\\pc\\share"});
    WriteRecent(stored);
    {
        // Readers may share the file but no writer can, so the question is followed by a box
        // naming the file as unwritable.
        CLockedFile readersOnly(RecentPath(), FILE_SHARE_READ);
        ASSERT_TRUE(readersOnly.Locked());
        CBoxResponder boxes{kAskNetwork, UnwritableBox(RecentPath())};
        RemoveNetworkFolders(nullptr, RecentPath().c_str());
    }
    EXPECT_EQ(stored, Recent());
}

// One read, one probe per entry, one write: four times the entries take about four times as long.
TEST_F(ListsCleanUp, MissingFoldersOfALongHistoryTakeLinearTime) {
    CreateDirectoryA(dir.File("here").c_str(), nullptr);
    CreateDirectoryA(dir.File("small").c_str(), nullptr);
    // The history repeats four entries: an existing folder, a missing folder under an existing one
    // (50 names), a network path and a missing folder. The first and third stay, so 10,000 entries
    // keep 5,000.
    auto history = [&](int entries) {
        std::string bytes;
        for (int i = 0; i < entries; ++i) {
            switch (i % 4) {
            case 0: bytes += dir.File("here") + "\r\n"; break;
            case 1: bytes += dir.File("small") + "\\gone" + std::to_string(i % 50) + "\r\n"; break;
            case 2: bytes += "\\\\pc\\share" + std::to_string(i) + "\r\n"; break;
            default: bytes += dir.File("missing") + "\r\n"; break;
            }
        }
        return bytes;
    };
    auto secondsFor = [&](int entries) {
        WriteRecent(history(entries));
        CBoxResponder boxes{kAskMissing};
        auto start = std::chrono::steady_clock::now();
        RemoveMissingFolders(nullptr);
        double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        CStrList kept;
        kept.LoadFromFile(RecentPath().c_str());
        EXPECT_EQ(entries / 2, kept.Count());
        return seconds;
    };
    double small = secondsFor(10000);
    double large = secondsFor(40000);
    std::printf("notexist: 10,000 entries %.3f s, 40,000 entries %.3f s, ratio %.2f\n", small, large, large / small);
    // Linear time gives a ratio near 4, quadratic near 16. The limit of 7 leaves room for timing
    // noise.
    EXPECT_LT(large / small, 7.0) << "four times the entries, about four times the time";
    EXPECT_LT(large, 30.0);
}

}  // namespace
