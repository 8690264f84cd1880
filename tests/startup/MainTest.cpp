// The process entry, seen from outside: mode words, the per-word mutex, the boxes and the exit codes.
#include <gtest/gtest.h>

#include "support/Process.h"
#include "support/Registry.h"

namespace {

// The process shows one OK box with this text and title and, once it is answered, ends with the code.
void ExpectOkBoxThenExit(CProcess& setup, const char* text, const char* title, DWORD exitCode) {
    HWND box = setup.WaitForBox();
    ASSERT_NE(nullptr, box);
    ShownBox shown = setup.Answer(box, IDOK);
    EXPECT_EQ(Utf8(text), Utf8(shown.text));
    EXPECT_EQ(title, shown.title);
    EXPECT_EQ("OK", ButtonsOf(shown.style));
    DWORD code = 99;
    ASSERT_TRUE(setup.WaitForExit(code));
    EXPECT_EQ(exitCode, code);
}

// The word is unknown: the argument message, titled as an error, then exit code 0.
void ExpectArgumentMessage(const std::string& word) {
    SCOPED_TRACE("word \"" + word + "\"");
    CSetupProcess setup(word);
    ExpectOkBoxThenExit(setup, "引数がまちがっています。", "CVNSetup.exe", 0);
}

// The word's mutex is held: the program refuses with exit code 1.
void ExpectRefusedAsSecond(CProcess& setup) { ExpectOkBoxThenExit(setup, "２重に起動はできません", "CVNSetup.exe", 1); }

TEST(Startup, WordsThatAreAlmostModesAreUnknown) {
    for (const char* word : {"Uninstall", "uninstall ", "/uninstall", "SET", "bogus"}) ExpectArgumentMessage(word);
}

TEST(Startup, EachWordHasAMutexOfItsOwnName) {
    for (const char* word : {"", "set", "about", "notexist"}) {
        SCOPED_TRACE(word);
        HANDLE held = CreateMutexA(nullptr, TRUE, (std::string("CVNSetup_") + word).c_str());
        CSetupProcess second(word);
        ExpectRefusedAsSecond(second);
        CloseHandle(held);
    }
}

TEST(Startup, SecondProcessWithTheSameUnknownWordIsRefusedWhileTheFirstRuns) {
    CSetupProcess first("bogus");
    HWND firstBox = first.WaitForBox();
    ASSERT_NE(nullptr, firstBox) << "the first process shows its argument message, holding its mutex";
    CSetupProcess second("bogus");
    ExpectRefusedAsSecond(second);
    EXPECT_TRUE(first.Running());
    first.Answer(firstBox, IDOK);
    DWORD code = 99;
    ASSERT_TRUE(first.WaitForExit(code));
    EXPECT_EQ(0u, code) << "the first one ends as usual";
}

TEST(Startup, DifferentWordsDoNotExcludeEachOther) {
    HANDLE held = CreateMutexA(nullptr, TRUE, "CVNSetup_set");
    ExpectArgumentMessage("sett");
    CloseHandle(held);
}

TEST(Startup, OverlongTailIsAnUnknownWord) { ExpectArgumentMessage(std::string(120, 'w')); }

// Leading bytes of 0x80 and above belong to the word: a half-width kana before "set", a word in kanji
// and full-width letters are unknown words, never the settings window or the install.
TEST(Startup, WordsWithBytesAbove0x7FAreUnknown) {
    for (const char* word : {"ｱset", "設定", "ｓｅｔ", "\x81\x40set"}) ExpectArgumentMessage(word);
}

// A mutex cannot be made when an object of another kind holds its name: no second copy may run then.
TEST(Startup, NameTakenByAnotherKindOfObjectRefusesToRun) {
    HANDLE event = CreateEventA(nullptr, TRUE, FALSE, "CVNSetup_bogus");
    ASSERT_NE(nullptr, event);
    CSetupProcess setup("bogus");
    ExpectRefusedAsSecond(setup);
    CloseHandle(event);
}

// The "set" mode as a user starts it: the settings window comes up, OK confirms, and the process ends.
TEST(SettingsModeOnWin98, OpensTheWindowAndEndsAfterOk) {
    const char kSettings[] = "Software\\Velden\\Corvane";
    DeleteTree(HKEY_CURRENT_USER, kSettings);
    StoreValue(HKEY_CURRENT_USER, kSettings, "Version", Sz("1.91"));
    CSetupProcess setup("set");
    HWND window = setup.WaitForWindow("Corvane の設定");
    ASSERT_NE(nullptr, window);
    PostMessageA(window, WM_COMMAND, MAKEWPARAM(1000, BN_CLICKED), 0);
    ExpectOkBoxThenExit(setup, "設定の書き込みが終了しました", "Corvane", 0);
    EXPECT_EQ(Dword(0), ReadValue(HKEY_CURRENT_USER, kSettings, "StartType"));
    EXPECT_EQ(Dword(0), ReadValue(HKEY_CURRENT_USER, kSettings, "CurPage"));
    DeleteTree(HKEY_CURRENT_USER, kSettings);
}

// What the file's properties show: the version of the setup program and its maker.
TEST(ProductPackage, SetupProgramCarriesItsVersion) {
    std::string path = PackageDir() + "\\CVNSetup.exe";
    DWORD ignored = 0;
    DWORD size = GetFileVersionInfoSizeA(path.c_str(), &ignored);
    ASSERT_NE(0u, size);
    std::string data(size, '\0');
    ASSERT_TRUE(GetFileVersionInfoA(path.c_str(), 0, size, &data[0]));
    VS_FIXEDFILEINFO* fixed = nullptr;
    UINT length = 0;
    ASSERT_TRUE(VerQueryValueA(&data[0], "\\", reinterpret_cast<void**>(&fixed), &length));
    EXPECT_EQ(MAKELONG(91, 1), fixed->dwFileVersionMS);
    const struct {
        const char* name;
        const char* value;
    } rows[] = {{"FileVersion", "1.91"},
                {"ProductName", "Corvane"},
                {"CompanyName", "Velden"},
                {"OriginalFilename", "CVNSetup.exe"},
                {"FileDescription", "Corvane セットアップ"}};
    for (const auto& row : rows) {
        char* value = nullptr;
        std::string key = std::string("\\StringFileInfo\\041104b0\\") + row.name;
        ASSERT_TRUE(VerQueryValueA(&data[0], key.c_str(), reinterpret_cast<void**>(&value), &length)) << row.name;
        EXPECT_EQ(Utf8(row.value), Utf8(value)) << row.name;
    }
}

}  // namespace
