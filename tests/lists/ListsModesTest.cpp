// The modes "notexist" and "edit" as a user starts them: CVNSetup.exe with the word, its question or its
// window, the files it leaves and its exit code.
#include "ListsFixture.h"

#include "support/Process.h"

namespace {

const char kEditorTitle[] = "最近開いたフォルダとお気に入りフォルダの編集";

void ExpectExit(CProcess& setup) {
    DWORD code = 99;
    ASSERT_TRUE(setup.WaitForExit(code));
    EXPECT_EQ(0u, code);
}

// Answers the next box of the process with the button and checks what it showed.
void AnswerBox(CProcess& setup, const ExpectedBox& expected) {
    HWND box = setup.WaitForBox();
    ASSERT_NE(nullptr, box) << Utf8(expected.text);
    ShownBox shown = setup.Answer(box, expected.press);
    EXPECT_EQ(Utf8(expected.text), Utf8(shown.text));
    EXPECT_EQ(expected.title, shown.title);
    EXPECT_EQ(ButtonsOf(expected.style), ButtonsOf(shown.style));
}

const ExpectedBox kAskMissing = {"本当に削除していいですか", "存在しないフォルダの履歴からの削除",
                                 MB_YESNO | MB_ICONQUESTION, IDYES};

using NotExistMode = ListsFixture;

TEST_F(NotExistMode, YesRemovesMissingFoldersAndEnds) {
    CreateDirectoryA(dir.File("kept").c_str(), nullptr);
    WriteRecent(Lines({dir.File("gone"), dir.File("kept"), "\\\\pc\\share"}) + dir.File("kept"));
    CSetupProcess setup("notexist");
    AnswerBox(setup, kAskMissing);
    ExpectExit(setup);
    EXPECT_EQ(Lines({dir.File("kept"), "\\\\pc\\share", dir.File("kept")}), Recent());
}

TEST_F(NotExistMode, NoLeavesTheFileAndEnds) {
    const std::string stored = Lines({dir.File("gone")}) + "no line end";
    WriteRecent(stored);
    CSetupProcess setup("notexist");
    AnswerBox(setup, {kAskMissing.text, kAskMissing.title, kAskMissing.style, IDNO});
    ExpectExit(setup);
    EXPECT_EQ(stored, Recent());
}

// A history whose lines end in CR alone keeps its folders; one of another encoding is named and kept.
TEST_F(NotExistMode, ReadsLinesEndedByCrAloneAndLeavesOtherEncodings) {
    const std::string kept = dir.File("kept"), gone = dir.File("gone");
    CreateDirectoryA(kept.c_str(), nullptr);
    const struct {
        const char* name;
        std::string bytes;
        std::string left;  // "" when the file stays as it was
    } rows[] = {
        {"CR alone", kept + "\r" + gone + "\r" + kept + "\r", Lines({kept, kept})},
        {"UTF-16", Utf16LittleEndian(Lines({kept, gone})), ""},
        {"UTF-8 with its mark", "\xEF\xBB\xBF" + Lines({kept, gone}), ""},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        WriteRecent(row.bytes);
        CSetupProcess setup("notexist");
        AnswerBox(setup, kAskMissing);
        if (row.left.empty()) AnswerBox(setup, UnreadableBox(RecentPath()));
        ExpectExit(setup);
        EXPECT_EQ(row.left.empty() ? row.bytes : row.left, Recent());
    }
}

// Started from the product folder, an empty RecordDir must not leave a file at that drive's root.
TEST_F(NotExistMode, EmptyRecordDirIsToldAndNothingIsWritten) {
    StoreValue(HKEY_CURRENT_USER, kListsSettingsKey, "RecordDir", Sz(""));
    std::string root = PackageDir().substr(0, 3) + "CVNRecent.lst";
    DeleteFileA(root.c_str());
    CSetupProcess setup("notexist");
    AnswerBox(setup, kAskMissing);
    AnswerBox(setup, {"CVNRecent.lst の置き場所 (RecordDir) が登録されていないか、長すぎます。\nファイルは変更しません。",
                      "CVNSetup.exe", MB_OK | MB_ICONHAND, IDOK});
    ExpectExit(setup);
    EXPECT_FALSE(FileExists(root)) << root;
}

using EditMode = ListsFixture;

TEST_F(EditMode, OkWritesBothFilesAndEnds) {
    WriteRecent(Lines({"C:\\a"}) + "C:\\no line end");
    WriteFavorites(Lines({"c:\\x", "-"}) + "c:\\y");
    CSetupProcess setup("edit");
    HWND editor = setup.WaitForWindow(kEditorTitle);
    ASSERT_NE(nullptr, editor);
    EXPECT_EQ(2, SendDlgItemMessageA(editor, 1231, LB_GETCOUNT, 0, 0));
    EXPECT_EQ(3, SendDlgItemMessageA(editor, 1236, LB_GETCOUNT, 0, 0));
    PostMessageA(editor, WM_COMMAND, MAKEWPARAM(1244, BN_CLICKED), 0);
    ExpectExit(setup);
    EXPECT_EQ(Lines({"C:\\a", "C:\\no line end"}), Recent());
    EXPECT_EQ(Lines({"c:\\x", "-", "c:\\y"}), Favorites());
}

TEST_F(EditMode, CloseBoxWritesNothingAndEnds) {
    const std::string recent = Lines({"C:\\a"}) + "C:\\no line end";
    WriteRecent(recent);
    WriteFavorites("c:\\y");
    CSetupProcess setup("edit");
    HWND editor = setup.WaitForWindow(kEditorTitle);
    ASSERT_NE(nullptr, editor);
    PostMessageA(editor, WM_SYSCOMMAND, SC_CLOSE, 0);
    ExpectExit(setup);
    EXPECT_EQ(recent, Recent());
    EXPECT_EQ("c:\\y", Favorites());
}

}  // namespace
