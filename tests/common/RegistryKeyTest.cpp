// CRegistryKey: typed reads keep the caller's preset, writes store the documented types and sizes.
#include <gtest/gtest.h>

#include <cstring>
#include <utility>

#include "common/RegistryKey.h"
#include "support/Registry.h"

namespace {

// The settings key each test here works under; SetUp and TearDown delete its whole tree, so every
// test starts without the key and leaves none behind.
const char kKey[] = "Software\\Velden\\Corvane";

class RegistryFixture : public testing::Test {
protected:
    void SetUp() override { DeleteTree(HKEY_CURRENT_USER, kKey); }
    void TearDown() override { DeleteTree(HKEY_CURRENT_USER, kKey); }
    void Store(const char* name, const RegValue& value) { StoreValue(HKEY_CURRENT_USER, kKey, name, value); }
    // Open passes false as its last argument, so a missing key is not created and the returned key
    // reports IsOpen false, as the test with the key that did not open shows.
    CRegistryKey Open(REGSAM access = KEY_QUERY_VALUE) { return CRegistryKey(HKEY_CURRENT_USER, kKey, access, false); }
};

// ReadFlag looks only at the lowest byte of the stored DWORD: 256 is 0x100 with lowest byte 0 and
// reads false, while 257 is 0x101 with lowest byte 1 and reads true.
TEST_F(RegistryFixture, FlagReadsLowestByteOfDword) {
    const struct {
        DWORD stored;
        bool expected;
    } rows[] = {{1, true}, {0, false}, {256, false}, {257, true}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.stored);
        // Each row overwrites the same value, so one key serves all four rows.
        Store("Flag", Dword(row.stored));
        bool flag = !row.expected;  // preset opposite, so a silent failure shows up
        EXPECT_TRUE(Open().ReadFlag("Flag", flag));
        EXPECT_EQ(row.expected, flag);
    }
}

// The stored type decides, not the size: a string "1" is no flag, and four binary bytes that equal
// a DWORD of 1 are no number.
TEST_F(RegistryFixture, ReadsOfAnotherTypeOrMissingValuesKeepThePreset) {
    Store("Text", Sz("1"));
    Store("Four", Binary(std::string("\1\0\0\0", 4)));
    CRegistryKey key = Open();
    bool flag = true;
    EXPECT_FALSE(key.ReadFlag("Text", flag));
    EXPECT_TRUE(flag);
    DWORD number = 77;
    EXPECT_FALSE(key.ReadNumber("Four", number));
    EXPECT_FALSE(key.ReadNumber("Missing", number));
    EXPECT_EQ(77u, number);
}

TEST_F(RegistryFixture, TextMustFitTheBufferWithItsZero) {
    Store("Version", Sz("1.91"));
    Store("Long", Sz("12345678901"));
    Store("Number", Dword(5));
    CRegistryKey key = Open();
    // Five bytes hold the four characters of "1.91" and the zero exactly, so a size of length plus
    // one is enough.
    char exact[5] = "xxxx";
    EXPECT_TRUE(key.ReadText("Version", sizeof exact, exact));
    EXPECT_STREQ("1.91", exact);
    // Eleven characters and the zero need twelve bytes, two more than this buffer has.
    char small[10] = "preset";
    EXPECT_FALSE(key.ReadText("Long", sizeof small, small)) << "a text that does not fit counts as missing";
    EXPECT_STREQ("preset", small);
    char other[10] = "preset";
    // A DWORD value is refused by ReadText whatever its size.
    EXPECT_FALSE(key.ReadText("Number", sizeof other, other));
}

// A value of another type is rejected before anything reaches the caller's buffer: the preset stays
// whole, terminated where it was, and nothing of the stored bytes shows behind it.
TEST_F(RegistryFixture, RejectedTextLeavesThePresetByteForByte) {
    const struct {
        const char* what;
        RegValue stored;
    } rows[] = {{"binary without a zero", Binary("C:\\Program Files\\Velden\\XYZ")},
                {"binary with a zero", Binary(std::string("D:\\x\0", 5))},
                {"number", Dword(0x41414141)},
                {"expandable text", RegValue{true, REG_EXPAND_SZ, std::string("%TEMP%\0", 7)}},
                {"text longer than the buffer", Sz(std::string(40, 'L'))}};
    // Expandable text is refused like the binary rows, so only plain REG_SZ counts as text; the
    // last row needs 41 bytes against the buffer's 32.
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        // Store replaces the value of the previous row, so each row is read alone.
        Store("RecordDir", row.stored);
        // Every byte is first set to '#', then the preset and its zero go over the start, so the
        // snapshot in before also covers the bytes behind the terminator, and any write into them
        // would break the comparison.
        char buffer[32];
        std::memset(buffer, '#', sizeof buffer);
        std::memcpy(buffer, "C:\\preset", sizeof "C:\\preset");
        const std::string before(buffer, sizeof buffer);
        EXPECT_FALSE(Open().ReadText("RecordDir", sizeof buffer, buffer));
        EXPECT_EQ(before, std::string(buffer, sizeof buffer));
    }
}

// The stored data is the three letters alone; ReadText still succeeds and ends the copy with a
// zero in the caller's buffer.
TEST_F(RegistryFixture, TextStoredWithoutItsZeroStillReadsWhole) {
    Store("Bare", RegValue{true, REG_SZ, "abc"});
    char text[10] = "preset";
    EXPECT_TRUE(Open().ReadText("Bare", sizeof text, text));
    EXPECT_STREQ("abc", text);
}

// ReadBlock needs both REG_BINARY and a stored length equal to the asked size: four binary bytes
// against eight fail on length, and a four-byte DWORD against four fails on type.
TEST_F(RegistryFixture, BlockNeedsExactLengthAndBinaryType) {
    Store("Eight", Binary("ABCDEFGH"));
    Store("Four", Binary("ABCD"));
    Store("Dword", Dword(0x44434241));
    CRegistryKey key = Open();
    char block[8] = {};
    EXPECT_TRUE(key.ReadBlock("Eight", 8, block));
    EXPECT_EQ("ABCDEFGH", std::string(block, 8));
    char preset[8] = {'p', 'p', 'p', 'p', 'p', 'p', 'p', 'p'};
    EXPECT_FALSE(key.ReadBlock("Four", 8, preset)) << "a block of the wrong length counts as missing";
    EXPECT_FALSE(key.ReadBlock("Dword", 4, preset));
    // Neither failed read touched any of the eight preset bytes.
    EXPECT_EQ("pppppppp", std::string(preset, 8));
}

// The inner block destroys the key before the checks, so every value is read back through the
// support helper only after the CRegistryKey is gone.
TEST_F(RegistryFixture, WritesStoreTheDocumentedTypesAndSizes) {
    {
        // The last argument true creates the key, which SetUp has just deleted.
        CRegistryKey key(HKEY_CURRENT_USER, kKey, KEY_SET_VALUE, true);
        ASSERT_TRUE(key.IsOpen());
        EXPECT_TRUE(key.WriteFlag("On", true));
        EXPECT_TRUE(key.WriteFlag("Off", false));
        EXPECT_TRUE(key.WriteNumber("CurPage", 8));
        EXPECT_TRUE(key.WriteText("SusiePluginDir", "C:\\表ソ\\dir"));
        EXPECT_TRUE(key.WriteText(nullptr, "Corvane"));
        // The size argument gives the length, so all four bytes, the 0xff included, are stored as
        // binary.
        EXPECT_TRUE(key.WriteBlock("Bin", 4, "\x01\x02\x03\xff"));
    }
    EXPECT_EQ(Dword(1), ReadValue(HKEY_CURRENT_USER, kKey, "On"));
    EXPECT_EQ(Dword(0), ReadValue(HKEY_CURRENT_USER, kKey, "Off"));
    EXPECT_EQ(Dword(8), ReadValue(HKEY_CURRENT_USER, kKey, "CurPage"));
    EXPECT_EQ(Sz("C:\\表ソ\\dir"), ReadValue(HKEY_CURRENT_USER, kKey, "SusiePluginDir"));
    EXPECT_EQ(Sz("Corvane"), ReadValue(HKEY_CURRENT_USER, kKey, nullptr)) << "no name writes the default value";
    EXPECT_EQ(Binary("\x01\x02\x03\xff"), ReadValue(HKEY_CURRENT_USER, kKey, "Bin"));
}

// Opened for writing only and without creation, the key never opens; every read, write, delete and
// subkey call on it then returns false or a key that is not open.
TEST_F(RegistryFixture, KeyThatDidNotOpenFailsEverythingHarmlessly) {
    CRegistryKey key = Open(KEY_SET_VALUE);  // the key does not exist and is not created
    EXPECT_FALSE(key.IsOpen());
    bool flag = true;
    char text[4] = "abc";
    EXPECT_FALSE(key.ReadFlag("x", flag));
    EXPECT_FALSE(key.ReadText("x", sizeof text, text));
    EXPECT_FALSE(key.WriteNumber("x", 1));
    EXPECT_FALSE(key.WriteText(nullptr, "x"));
    EXPECT_FALSE(key.DeleteValue("x"));
    EXPECT_FALSE(key.CreateSubkey("x", KEY_ALL_ACCESS).IsOpen());
    EXPECT_FALSE(KeyExists(HKEY_CURRENT_USER, kKey)) << "writing does not create the settings key";
}

TEST_F(RegistryFixture, SubkeysAreCreatedThroughMissingLevelsAndDeletedDeepestFirst) {
    CRegistryKey root(HKEY_CURRENT_USER, kKey, KEY_ALL_ACCESS, true);
    {
        // One call makes both missing levels between the root and command.
        CRegistryKey verb = root.CreateSubkey("shell\\Corvane\\command", KEY_SET_VALUE);
        ASSERT_TRUE(verb.IsOpen());
        EXPECT_TRUE(verb.WriteText(nullptr, "\"C:\\X\\CVNMain.exe\" %L"));
    }
    EXPECT_EQ(Sz("\"C:\\X\\CVNMain.exe\" %L"),
              ReadValue(HKEY_CURRENT_USER, "Software\\Velden\\Corvane\\shell\\Corvane\\command", nullptr));
    // DeleteSubkey removes one level at a time, command first and then its parent, while shell
    // itself stays.
    EXPECT_TRUE(root.DeleteSubkey("shell\\Corvane\\command"));
    EXPECT_TRUE(root.DeleteSubkey("shell\\Corvane"));
    EXPECT_FALSE(root.DeleteSubkey("shell\\Corvane")) << "already gone";
    EXPECT_TRUE(KeyExists(HKEY_CURRENT_USER, "Software\\Velden\\Corvane\\shell"));
}

TEST_F(RegistryFixture, DeleteValueAndEnumerate) {
    Store("A", Dword(1));
    Store(nullptr, Sz("d"));
    CRegistryKey key(HKEY_CURRENT_USER, kKey, KEY_ALL_ACCESS, false);
    // A null name deletes the key's default value.
    EXPECT_TRUE(key.DeleteValue(nullptr));
    EXPECT_FALSE(ReadValue(HKEY_CURRENT_USER, kKey, nullptr).exists);
    char name[32];
    DWORD type = 0;
    BYTE data[8];
    // size goes in as the buffer size and comes back as the stored length, 4 for a DWORD, so it is
    // reset before the next call.
    DWORD size = sizeof data;
    ASSERT_TRUE(key.Enumerate(0, name, sizeof name, type, data, size));
    EXPECT_STREQ("A", name);
    EXPECT_EQ(static_cast<DWORD>(REG_DWORD), type);
    EXPECT_EQ(4u, size);
    size = sizeof data;
    // With the default value deleted only A remains, so index 1 is past the end.
    EXPECT_FALSE(key.Enumerate(1, name, sizeof name, type, data, size));
}

}  // namespace

// WriteFailed stays false when the value or subkey to delete is absent, but a delete refused on a
// key opened for queries only sets it, and the value is still there.
TEST_F(RegistryFixture, FailedDeletesCountAsFailedWritesAndMissingOnesDoNot) {
    Store("Kept", Dword(1));
    StoreValue(HKEY_CURRENT_USER, "Software\\Velden\\Corvane\\Sub", "x", Dword(1));
    {
        CRegistryKey key(HKEY_CURRENT_USER, kKey, KEY_ALL_ACCESS, false);
        EXPECT_FALSE(key.DeleteValue("Missing"));
        EXPECT_FALSE(key.DeleteSubkey("Missing"));
        EXPECT_FALSE(key.WriteFailed()) << "nothing there to delete leaves the key as wanted";
    }
    CRegistryKey readOnly = Open(KEY_QUERY_VALUE);
    EXPECT_FALSE(readOnly.DeleteValue("Kept"));
    EXPECT_TRUE(readOnly.WriteFailed());
    EXPECT_EQ(Dword(1), ReadValue(HKEY_CURRENT_USER, kKey, "Kept"));
}

TEST_F(RegistryFixture, MovedKeyKeepsItsHandleAndSubkeysComeByValue) {
    CRegistryKey root(HKEY_CURRENT_USER, kKey, KEY_ALL_ACCESS, true);
    // Moving hands the handle over and leaves root closed.
    CRegistryKey moved = std::move(root);
    EXPECT_FALSE(root.IsOpen());  // NOLINT(bugprone-use-after-move): the moved-from state is the point
    ASSERT_TRUE(moved.IsOpen());
    CRegistryKey sub = moved.CreateSubkey("Sub", KEY_SET_VALUE);
    EXPECT_TRUE(sub.WriteNumber("x", 5));
    sub = moved.CreateSubkey("Other", KEY_SET_VALUE);  // the first handle is closed, not leaked
    EXPECT_TRUE(sub.WriteNumber("y", 6));
    // Both writes arrived, so assigning a new subkey to sub did not disturb the data written
    // through the first one.
    EXPECT_EQ(Dword(5), ReadValue(HKEY_CURRENT_USER, "Software\\Velden\\Corvane\\Sub", "x"));
    EXPECT_EQ(Dword(6), ReadValue(HKEY_CURRENT_USER, "Software\\Velden\\Corvane\\Other", "y"));
}

namespace {
// A fixture of its own for the tree deletions; it adds nothing to RegistryFixture.
class RegistryOnNt4 : public RegistryFixture {};
}  // namespace

// Windows NT deletes only a key without subkeys; a tree goes from its leaves up, names of two-byte
// characters included.
TEST_F(RegistryOnNt4, DeleteTreeTakesTheKeyWithEverySubkey) {
    Store("Version", Sz("1.91"));
    StoreValue(HKEY_CURRENT_USER, "Software\\Velden\\Corvane\\Plugins\\Last\\Deep", "x", Dword(1));
    StoreValue(HKEY_CURRENT_USER, "Software\\Velden\\Corvane\\表示", "y", Sz("ソ"));
    // A sibling whose name begins with the target's name checks that only the exact key goes.
    StoreValue(HKEY_CURRENT_USER, "Software\\Velden\\Corvane2", "z", Dword(2));
    // The parent is opened for reading only; DeleteTree takes the named child by name.
    CRegistryKey maker(HKEY_CURRENT_USER, "Software\\Velden", KEY_READ, false);
    EXPECT_EQ(ERROR_SUCCESS, maker.DeleteTree("Corvane"));
    EXPECT_FALSE(KeyExists(HKEY_CURRENT_USER, kKey));
    EXPECT_EQ(Dword(2), ReadValue(HKEY_CURRENT_USER, "Software\\Velden\\Corvane2", "z")) << "a sibling stays";
    // A second call finds nothing and returns ERROR_FILE_NOT_FOUND, which does not count as a
    // failed write.
    EXPECT_EQ(ERROR_FILE_NOT_FOUND, maker.DeleteTree("Corvane"));
    EXPECT_FALSE(maker.WriteFailed()) << "nothing there to delete leaves the key as wanted";
    DeleteTree(HKEY_CURRENT_USER, "Software\\Velden\\Corvane2");
}

// A subkey that cannot be opened keeps its own subkeys and so its parents; the rest still goes.
TEST_F(RegistryOnNt4, DeleteTreeThatCannotFinishSaysWhyAndTakesWhatItCan) {
    StoreValue(HKEY_CURRENT_USER, "Software\\Velden\\Corvane\\Denied\\Inner", "x", Dword(1));
    StoreValue(HKEY_CURRENT_USER, "Software\\Velden\\Corvane\\Other\\Inner", "x", Dword(1));
    {
        // While denied lives the Denied key cannot be opened; the braces end it before the keys
        // are checked.
        CDeniedKey denied(HKEY_CURRENT_USER, "Software\\Velden\\Corvane\\Denied");
        CRegistryKey maker(HKEY_CURRENT_USER, "Software\\Velden", KEY_READ, false);
        // The tree delete reports why it stopped and marks the key as failed, yet Other and its
        // subkey are still removed.
        EXPECT_EQ(ERROR_ACCESS_DENIED, maker.DeleteTree("Corvane"));
        EXPECT_TRUE(maker.WriteFailed());
    }
    EXPECT_TRUE(KeyExists(HKEY_CURRENT_USER, "Software\\Velden\\Corvane\\Denied\\Inner"));
    EXPECT_FALSE(KeyExists(HKEY_CURRENT_USER, "Software\\Velden\\Corvane\\Other"));
}

// LastWriteFailed follows only the most recent write or delete, while WriteFailed remembers any
// failure since the key was opened.
TEST_F(RegistryFixture, LastWriteFailedTellsOfTheLastWriteOrDeleteOnly) {
    StoreValue(HKEY_CURRENT_USER, "Software\\Velden\\Corvane\\Sub\\Inner", "x", Dword(1));
    CRegistryKey key = Open(KEY_ALL_ACCESS);
    EXPECT_FALSE(key.DeleteSubkey("Sub")) << "Windows NT keeps a key with subkeys";
    EXPECT_TRUE(key.LastWriteFailed());
    EXPECT_TRUE(key.WriteNumber("Kept", 2));
    EXPECT_FALSE(key.LastWriteFailed());
    EXPECT_TRUE(key.WriteFailed()) << "the key still remembers the failure";
    EXPECT_FALSE(key.DeleteSubkey("Missing"));
    EXPECT_FALSE(key.LastWriteFailed()) << "nothing there to delete";
}
