// CIntList and CStrList, with the list-file form that the history and favourites rely on.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <random>
#include <string>
#include <vector>

#include "common/IntList.h"
#include "common/StrList.h"
#include "common/MessageBoxes.h"
#include "support/BoxResponder.h"
#include "support/TmpfsDrive.h"
#include "support/TempDir.h"

namespace {

std::vector<std::string> Texts(const CStrList& list) {
    std::vector<std::string> texts;
    for (int i = 0; i < list.Count(); ++i) texts.push_back(list.Text(i));
    return texts;
}

// Every byte of the literal, NUL bytes included.
template <size_t N>
std::string Bytes(const char (&literal)[N]) {
    return std::string(literal, N - 1);
}

TEST(CIntList, WrongElementSizeIsReportedAndTheListStillWorks) {
    CBoxResponder boxes{{"CIntList Size Error", "CVNSetup.exe", MB_OK | MB_ICONHAND, IDOK}};
    CIntList list(8);
    for (int i = 0; i < 31; ++i) EXPECT_EQ(i, list.Add(i * 10));
    EXPECT_EQ(60, list.Capacity()) << "grows by 30";
    EXPECT_EQ(300, list.Item(30));
    list.Clear();
    EXPECT_EQ(0, list.Count());
    EXPECT_EQ(60, list.Capacity()) << "clear keeps the storage";
}

TEST(CStrList, GrowsBothArraysByHundredKeepingTextsAndTags) {
    CStrList list;
    EXPECT_EQ(100, list.Capacity());
    for (int i = 0; i < 101; ++i) list.AddWithTag(std::to_string(i).c_str(), 1000 + i);
    EXPECT_EQ(200, list.Capacity());
    ASSERT_EQ(101, list.Count());
    for (int i = 0; i < 101; ++i) {
        EXPECT_EQ(std::to_string(i), list.Text(i));
        EXPECT_EQ(static_cast<DWORD>(1000 + i), list.Tag(i));
    }
}

TEST(CStrList, FindReturnsTheLastEqualEntry) {
    CStrList list;
    EXPECT_EQ(-1, list.Find("a"));
    list.Add("a");
    list.Add("B");
    list.Add("a");
    EXPECT_EQ(2, list.Find("a"));
    EXPECT_EQ(-1, list.Find("b")) << "case-sensitive";
}

TEST(CStrList, SortOrdersTextsAndLeavesTagsInPlace) {
    const std::vector<std::vector<std::string>> rows = {
        {}, {"a"}, {"b", "a", "c"}, {"e", "d", "c", "b", "a", "a", "f"}, {"表", "C:\\b", "C:\\a", "あ"}};
    for (const auto& row : rows) {
        CStrList list;
        for (size_t i = 0; i < row.size(); ++i) list.AddWithTag(row[i].c_str(), static_cast<DWORD>(i));
        list.Sort();
        std::vector<std::string> sorted = Texts(list);
        for (size_t i = 1; i < sorted.size(); ++i)
            EXPECT_LE(lstrcmpA(sorted[i - 1].c_str(), sorted[i].c_str()), 0) << "at " << i;
        for (size_t i = 0; i < row.size(); ++i) EXPECT_EQ(i, list.Tag(static_cast<int>(i)));
    }
    CStrList bac;
    for (const char* t : {"b", "a", "c"}) bac.Add(t);
    bac.Sort();
    EXPECT_EQ((std::vector<std::string>{"a", "b", "c"}), Texts(bac));
}

// The plain reference: each text goes after every text before it that does not compare greater.
std::vector<std::string> InsertionSorted(std::vector<std::string> texts) {
    for (size_t i = 1; i < texts.size(); ++i) {
        for (size_t j = i; j > 0 && lstrcmpA(texts[j - 1].c_str(), texts[j].c_str()) > 0; --j) std::swap(texts[j - 1], texts[j]);
    }
    return texts;
}

// Texts of a history: drive letters either way, network folders, kanji (ソ ends in the byte of a
// backslash), kana of both widths, signs, and lone lead bytes, which lstrcmpA takes for equal to each
// other although their bytes differ, so that the order of equal texts shows.
std::string RandomText(std::mt19937& random) {
    static const char* const kPieces[] = {"C:\\", "c:\\", "D:\\", "\\\\pc\\", "a", "B", "b", "表", "ソ", "あ",
                                          "ア", "ｱ", "1", "10", "-", " ", "_", "~", ".", "\x81", "\x82", "\x9F", "\xE0"};
    std::string text;
    for (int parts = 1 + random() % 4; parts > 0; --parts) text += kPieces[random() % (sizeof kPieces / sizeof *kPieces)];
    return text;
}

std::vector<std::string> HalvesInterleaved(const std::vector<std::string>& sorted) {
    std::vector<std::string> texts;
    size_t half = (sorted.size() + 1) / 2;
    for (size_t i = 0; i < half; ++i) {
        if (half + i < sorted.size()) texts.push_back(sorted[half + i]);
        texts.push_back(sorted[i]);
    }
    return texts;
}

TEST(CStrList, SortGivesWhatAPlainInsertionSortGives) {
    std::mt19937 random(17);
    std::vector<std::vector<std::string>> lists;
    for (int size : {0, 1, 2, 3, 4, 5, 7, 8, 9, 16, 33, 100, 300}) {
        std::vector<std::string> texts;
        for (int i = 0; i < size; ++i) texts.push_back(RandomText(random));
        lists.push_back(texts);
    }
    // Unlucky orders: sorted, reversed, the halves interleaved, rising then falling; and equal texts.
    std::vector<std::string> distinct;
    for (int i = 0; i < 256; ++i) distinct.push_back("C:\\" + std::to_string(1000 + i));
    lists.push_back(distinct);
    lists.emplace_back(distinct.rbegin(), distinct.rend());
    lists.push_back(HalvesInterleaved(distinct));
    std::vector<std::string> pipe(distinct.begin(), distinct.begin() + 128);
    pipe.insert(pipe.end(), distinct.rbegin(), distinct.rbegin() + 128);
    lists.push_back(pipe);
    lists.push_back(std::vector<std::string>(100, "C:\\same"));
    std::vector<std::string> fewDistinct;
    for (int i = 0; i < 200; ++i) fewDistinct.push_back(i % 3 == 0 ? "x\x81" : i % 3 == 1 ? "x\x82" : "x\x9F");
    lists.push_back(fewDistinct);
    for (const auto& texts : lists) {
        SCOPED_TRACE(texts.size());
        CStrList list;
        for (size_t i = 0; i < texts.size(); ++i) list.AddWithTag(texts[i].c_str(), static_cast<DWORD>(i));
        list.Sort();
        EXPECT_EQ(InsertionSorted(texts), Texts(list));
        for (size_t i = 0; i < texts.size(); ++i) EXPECT_EQ(i, list.Tag(static_cast<int>(i)));
    }
}

// The order that costs a sort by halving gaps the most: four times the texts take about five times as
// long, not sixteen.
TEST(CStrList, SortOfAnUnluckyOrderTakesNLogNTime) {
    auto secondsFor = [](int count) {
        std::vector<std::string> sorted;
        for (int i = 0; i < count; ++i) sorted.push_back("C:\\Program Files\\" + std::to_string(100000 + i));
        CStrList list;
        for (const std::string& text : HalvesInterleaved(sorted)) list.Add(text.c_str());
        auto start = std::chrono::steady_clock::now();
        list.Sort();
        double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        EXPECT_EQ(sorted, Texts(list));
        return seconds;
    };
    double small = secondsFor(2048);
    double large = secondsFor(8192);
    std::printf("sort: 2,048 texts %.3f s, 8,192 texts %.3f s, ratio %.2f\n", small, large, large / small);
    EXPECT_LT(large / small, 9.0) << "four times the texts, about five times the time";
}

TEST(CStrList, RemoveAtMovesLaterEntriesDownAndRefusesBadIndexes) {
    CStrList list;
    list.AddWithTag("a", 1);
    list.AddWithTag("b", 2);
    list.AddWithTag("c", 3);
    EXPECT_FALSE(list.RemoveAt(-1));
    EXPECT_FALSE(list.RemoveAt(3));
    EXPECT_TRUE(list.RemoveAt(0));
    EXPECT_EQ((std::vector<std::string>{"b", "c"}), Texts(list));
    EXPECT_EQ(3u, list.Tag(1));
}

TEST(CStrList, SetTextReplacesOneEntryAndKeepsItsTag) {
    CStrList list;
    list.AddWithTag("c:", 7);
    list.Add("z:");
    EXPECT_TRUE(list.SetText(0, "c:[ラベル表]"));
    EXPECT_FALSE(list.SetText(2, "x")) << "past the end";
    EXPECT_FALSE(list.SetText(-1, "x"));
    EXPECT_EQ((std::vector<std::string>{"c:[ラベル表]", "z:"}), Texts(list));
    EXPECT_EQ(7u, list.Tag(0));
}

TEST(CStrList, LoadReadsEveryLineWhateverItsEndOrLength) {
    const std::string longLine(600, 'x');
    const struct {
        std::string bytes;
        std::vector<std::string> entries;
    } rows[] = {
        {"C:\\a\r\nC:\\b\r\n", {"C:\\a", "C:\\b"}},
        {"C:\\a\r\nC:\\b", {"C:\\a", "C:\\b"}},  // a last line without a line end is not lost
        {"", {}},
        {"\r\n", {""}},
        {"a\r\n\r\nb\r\n", {"a", "", "b"}},
        {"C:\\表示\\ソフト\r\n", {"C:\\表示\\ソフト"}},
        {longLine + "\r\nnext\r\n", {longLine, "next"}},  // kept whole, not cut into pieces
        {"unix\nends\n", {"unix", "ends"}},
        {"C:\\mac\rC:\\ends\r", {"C:\\mac", "C:\\ends"}},  // a lone CR ends a line too
        {"cr\r\r\nlf\n\rmixed", {"cr", "", "lf", "", "mixed"}},
    };
    CTempDir dir;
    for (const auto& row : rows) {
        SCOPED_TRACE(Utf8(row.bytes.substr(0, 40)));
        WriteFileBytes(dir.File("l.lst"), row.bytes);
        CStrList list;
        list.Add("stale");
        EXPECT_EQ(CStrList::LoadResult::kLoaded, list.LoadFromFile(dir.File("l.lst").c_str()));
        EXPECT_EQ(row.entries, Texts(list));
    }
}

// Whatever the size of the reads a load makes, a CR LF pair that they split is still one line end.
TEST(CStrList, LoadJoinsLinesAndLineEndsThatAReadSplits) {
    CTempDir dir;
    for (size_t length : {511, 4095, 8191, 16383, 32767, 65535, 65536, 70000}) {
        SCOPED_TRACE(length);
        const std::string line(length, 'x');
        WriteFileBytes(dir.File("l.lst"), line + "\r\nnext\r\n" + line);
        CStrList list;
        EXPECT_EQ(CStrList::LoadResult::kLoaded, list.LoadFromFile(dir.File("l.lst").c_str()));
        EXPECT_EQ((std::vector<std::string>{line, "next", line}), Texts(list));
    }
}

// Another encoding than code page 932 would come back as garbled entries, cut at the first NUL.
TEST(CStrList, LoadOfAnotherEncodingFailsWithAnEmptyList) {
    const std::string afterFirstBlock(70000, 'x');
    const struct {
        const char* name;
        std::string bytes;
    } rows[] = {
        {"UTF-16 little-endian", Bytes("\xFF\xFE" "C\0:\0\\\0a\0\r\0\n\0")},
        {"UTF-16 big-endian", Bytes("\xFE\xFF\0C\0:")},
        {"UTF-8", Bytes("\xEF\xBB\xBF" "C:\\a\r\n")},
        {"a NUL in a line", Bytes("C:\\a\r\nC:\\b\0c\r\n")},
        {"a NUL far into the file", afterFirstBlock + Bytes("\r\n\0")},
    };
    CTempDir dir;
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        WriteFileBytes(dir.File("l.lst"), row.bytes);
        CStrList list;
        list.Add("stale");
        EXPECT_EQ(CStrList::LoadResult::kNotText, list.LoadFromFile(dir.File("l.lst").c_str()));
        EXPECT_EQ(0, list.Count());
    }
}

TEST(CStrList, LoadOfMissingFileGivesEmptyListAndNotRead) {
    CTempDir dir;
    CStrList list;
    list.Add("stale");
    EXPECT_EQ(CStrList::LoadResult::kNotRead, list.LoadFromFile(dir.File("none.lst").c_str()));
    EXPECT_EQ(0, list.Count());
}

TEST(CStrList, SaveWritesCrLfLinesAndLoadsBackTheSame) {
    CTempDir dir;
    const std::string longEntry(300, 'y');
    CStrList list;
    for (const char* t : {"C:\\Program Files", "", "D:\\表示", longEntry.c_str()}) list.Add(t);
    ASSERT_TRUE(list.SaveToFile(dir.File("r.lst").c_str()));
    EXPECT_EQ("C:\\Program Files\r\n\r\nD:\\表示\r\n" + std::string(300, 'y') + "\r\n",
              ReadFileBytes(dir.File("r.lst")));
    CStrList back;
    ASSERT_EQ(CStrList::LoadResult::kLoaded, back.LoadFromFile(dir.File("r.lst").c_str()));
    EXPECT_EQ(Texts(list), Texts(back));
}

TEST(CStrList, SaveIntoMissingFolderFails) {
    CTempDir dir;
    CStrList list;
    list.Add("a");
    EXPECT_FALSE(list.SaveToFile(dir.File("missing\\r.lst").c_str()));
}

// A save that cannot be completed, over a file in use or on a full drive, leaves the old file as it
// was and nothing beside it; once there is room, it replaces the file. On every Windows kind: 95, 98
// and Me have no MoveFileEx.
void ExpectFailedSavesLeaveTheOldFile() {
    CTmpfsDrive drive;
    ASSERT_TRUE(drive.Ready());
    const std::string folder = drive.Path("lists");
    ASSERT_TRUE(CreateDirectoryA(folder.c_str(), nullptr));
    const std::string path = folder + "\\r.lst";
    const std::string old = "C:\\old\r\nC:\\older\r\n";
    WriteFileBytes(path, old);
    CStrList list;
    for (int i = 0; i < 1000; ++i) list.Add("C:\\a folder of the new list");  // 29 KB: more than the old file's room
    {
        HANDLE inUse = CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
        ASSERT_NE(INVALID_HANDLE_VALUE, inUse);
        EXPECT_FALSE(list.SaveToFile(path.c_str())) << "in use";
        CloseHandle(inUse);
    }
    EXPECT_EQ(old, ReadFileBytes(path));
    EXPECT_EQ("r.lst", NamesIn(folder));
    ASSERT_TRUE(drive.Fill());
    EXPECT_FALSE(list.SaveToFile(path.c_str())) << "full";
    EXPECT_EQ(old, ReadFileBytes(path));
    EXPECT_EQ("r.lst", NamesIn(folder));
    drive.Empty();
    EXPECT_TRUE(list.SaveToFile(path.c_str()));
    EXPECT_EQ(29000u, ReadFileBytes(path).size());
    EXPECT_EQ("r.lst", NamesIn(folder));
}

TEST(CStrListFullDrive, FailedSaveLeavesTheOldFileAndNothingBeside) { ExpectFailedSavesLeaveTheOldFile(); }
TEST(CStrListFullDriveOnWin98, FailedSaveLeavesTheOldFileAndNothingBeside) { ExpectFailedSavesLeaveTheOldFile(); }

}  // namespace
