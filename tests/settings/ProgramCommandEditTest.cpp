// The program-command edit box: dropping, browsing and clearing a program path.
#include <windows.h>
#include <shlobj.h>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "settings/ProgramCommandEdit.h"
#include "support/BoxResponder.h"
#include "support/Dialogs.h"
#include "support/Process.h"

namespace {

// Control ID shared by the child edit the fixture creates and the CProgramCommandEdit that is
// handed the dialog and this ID to find it.
constexpr int kEdit = 1100;

class CommandEditFixture : public testing::Test {
protected:
    void SetUp() override {
        dialog =
            CreateWindowExA(0, "#32770", "", WS_POPUP | WS_VISIBLE, 0, 0, 300, 60, nullptr, nullptr, nullptr, nullptr);
        // WS_EX_ACCEPTFILES lets the edit receive WM_DROPFILES, and ES_AUTOHSCROLL keeps text
        // wider than the 280-pixel box, as in the 259-byte test, from being stopped at its edge.
        CreateWindowExA(WS_EX_ACCEPTFILES, "EDIT", "", WS_CHILD | WS_VISIBLE | ES_AUTOHSCROLL, 0, 0, 280, 20, dialog,
                        reinterpret_cast<HMENU>(kEdit), nullptr, nullptr);
        // The wrapper is made only after the child exists, since it locates the edit through the
        // dialog and ID.
        edit = std::make_unique<CProgramCommandEdit>(dialog, kEdit);
    }
    void TearDown() override {
        // The wrapper is released before its dialog is destroyed, so it never outlives the window
        // it was given.
        edit.reset();
        DestroyWindow(dialog);
    }
    // What the shell hands a window when files are dropped on it.
    void Drop(const std::vector<std::string>& files) {
        std::string list;
        // Each name ends with its own NUL: {"a", "b"} gives "a\0b\0".
        for (const auto& f : files) list += f + '\0';
        // One more NUL ends the list, so {"a", "b"} becomes "a\0b\0\0".
        list += '\0';
        // GHND zero-fills the block, so every DROPFILES field but pFiles is zero, including fWide,
        // which marks the names as ANSI.
        HGLOBAL memory = GlobalAlloc(GHND, sizeof(DROPFILES) + list.size());
        auto* drop = static_cast<DROPFILES*>(GlobalLock(memory));
        // pFiles is the offset from the block's start to the first name, which here sits right
        // after the header.
        drop->pFiles = sizeof(DROPFILES);
        memcpy(reinterpret_cast<char*>(drop) + sizeof(DROPFILES), list.data(), list.size());
        GlobalUnlock(memory);
        // Sent rather than posted, so the drop is fully handled before Drop returns and the test
        // can read the box at once.
        SendDlgItemMessageA(dialog, kEdit, WM_DROPFILES, reinterpret_cast<WPARAM>(memory), 0);
    }
    HWND dialog = nullptr;
    std::unique_ptr<CProgramCommandEdit> edit;
};

TEST_F(CommandEditFixture, DropOnEmptyBoxGivesQuotedPathAndPlaceholder) {
    Drop({"C:\\Program Files\\表示\\filer.exe", "C:\\second.exe"});
    EXPECT_EQ("\"C:\\Program Files\\表示\\filer.exe\" \"%l\"", TextOf(dialog, kEdit)) << "the first file only";
}

TEST_F(CommandEditFixture, DropOnACommandInsertsTheBarePathAtTheCaret) {
    TypeText(dialog, kEdit, "run OLD %l");
    // Characters 4 to 7 are replaced, so the path goes in bare where the selection was.
    SendDlgItemMessageA(dialog, kEdit, EM_SETSEL, 4, 7);  // "OLD" selected
    Drop({"C:\\x.exe"});
    EXPECT_EQ("run C:\\x.exe %l", TextOf(dialog, kEdit));
}

TEST_F(CommandEditFixture, ClearEmptiesTheBox) {
    TypeText(dialog, kEdit, "\"C:\\x.exe\" \"%l\"");
    edit->Clear();
    EXPECT_EQ("", TextOf(dialog, kEdit));
}

TEST_F(CommandEditFixture, BrowseCancelledLeavesTheBoxAndBrowseChosenInserts) {
    TypeText(dialog, kEdit, "keep");
    {
        // The responder waits for the file dialog with this title and answers it from its
        // callback.
        CDialogResponder cancel("ファイル名の指定", [](HWND box) { PostMessageA(box, WM_COMMAND, IDCANCEL, 0); });
        edit->Browse();
        EXPECT_TRUE(cancel.Answered());
    }
    EXPECT_EQ("keep", TextOf(dialog, kEdit));

    // The box is emptied so the chosen path is handled as on an empty box: quoted and followed by
    // the quoted placeholder.
    TypeText(dialog, kEdit, "");
    std::string program = PackageDir() + "\\CVNMain.exe";
    {
        CDialogResponder choose("ファイル名の指定", [&](HWND box) {
            SetDlgItemTextA(box, 0x47C, program.c_str());
            PostMessageA(box, WM_COMMAND, IDOK, 0);
        });
        edit->Browse();
        EXPECT_TRUE(choose.Answered());
    }
    EXPECT_EQ("\"" + program + "\" \"%l\"", TextOf(dialog, kEdit));
}

}  // namespace

// A command that would pass the 259 bytes the settings hold is refused with a message, never cut.
TEST_F(CommandEditFixture, DropThatWouldNotFitIsRefused) {
    const ExpectedBox tooLong = {"起動コマンドが長すぎます。259バイト以内にしてください。", "CVNSetup.exe",
                                 MB_OK | MB_ICONHAND, IDOK};
    // 3 + 250 + 4 = 257 bytes; on an empty box it would be quoted (+2) with " \"%l\"" (+5), giving
    // 264, and after "run " it gives 261, so both exceed 259.
    std::string path = "C:\\" + std::string(250, 'a') + ".exe";  // 257 bytes: fits bare, not quoted
    {
        // The responder expects exactly this box and presses OK; the box stays empty.
        CBoxResponder boxes{tooLong};
        Drop({path});
    }
    EXPECT_EQ("", TextOf(dialog, kEdit));
    TypeText(dialog, kEdit, "run ");
    {
        CBoxResponder boxes{tooLong};
        Drop({path});
    }
    EXPECT_EQ("run ", TextOf(dialog, kEdit));
    // 3 + 248 + 4 = 255, and with "run " that is exactly 259, so the limit itself is allowed.
    std::string fits = "C:\\" + std::string(248, 'b') + ".exe";  // 255 bytes after "run "
    // The caret is placed after "run ", so the bare path is appended there.
    SendDlgItemMessageA(dialog, kEdit, EM_SETSEL, 4, 4);
    Drop({fits});
    EXPECT_EQ("run " + fits, TextOf(dialog, kEdit));
}
