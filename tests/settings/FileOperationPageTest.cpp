// The file operation page: its two check boxes and two groups, as stored, saved and reset.
#include "PageValues.h"
#include "settings/PageTable.h"
#include "settings/SettingsPage.h"
#include "support/Dialogs.h"

namespace {

// The rename and after groups each hold three buttons with consecutive IDs: 1063 to 1065 and 1067
// to 1069. Checked and the layout test reach a button by adding 0 to 2 to the first ID.
enum { kTree = 1060, kSilent = 1061, kRenameFirst = 1063, kAfterFirst = 1067 };

// By the button order the layout test checks, FOPRename 1 means the message box and FOPAfter 2
// means opening the folder.
const ValueList kInstallValues = {
    {"FOPTree", Dword(1)}, {"FOPSilent", Dword(0)}, {"FOPRename", Dword(1)}, {"FOPAfter", Dword(2)}};

class FileOperationPageOnWin98 : public PageFixture {
protected:
    HWND Page() const { return PageWindow(kTabFileOperation); }
    // This gives the index of the first checked button of the three. It gives -1 when none is
    // checked, as for a stored FOPRename of 3.
    int Checked(int first) const {
        for (int i = 0; i < 3; ++i)
            if (IsCheckedBox(Page(), first + i)) return i;
        return -1;
    }
};

// The two check boxes follow the lowest byte: 0x100 is unchecked and 0x201 is checked. A group
// value outside 0 to 2 checks no button, yet it is saved back unchanged, as FOPRename 3 is in the
// out-of-range row.
TEST_F(FileOperationPageOnWin98, ShowsStoredValuesSavesThemAndResetsToTheInstallValues) {
    const struct {
        const char* what;
        ValueList stored;
        bool tree;
        bool silent;
        int rename;
        int after;
        ValueList saved;
    } rows[] = {
        {"nothing stored", {}, true, false, 1, 2, kInstallValues},
        {"stored values",
         {{"FOPTree", Dword(0)}, {"FOPSilent", Dword(1)}, {"FOPRename", Dword(2)}, {"FOPAfter", Dword(0)}},
         false,
         true,
         2,
         0,
         {{"FOPTree", Dword(0)}, {"FOPSilent", Dword(1)}, {"FOPRename", Dword(2)}, {"FOPAfter", Dword(0)}}},
        {"mistyped values",
         {{"FOPTree", Sz("0")},
          {"FOPSilent", Binary(std::string("\1\0\0\0", 4))},
          {"FOPRename", Sz("0")},
          {"FOPAfter", Binary(std::string(4, '\0'))}},
         true,
         false,
         1,
         2,
         kInstallValues},
        {"out of range",
         {{"FOPTree", Dword(0x100)},
          {"FOPSilent", Dword(0x201)},
          {"FOPRename", Dword(3)},
          {"FOPAfter", Dword(0xFFFFFFFF)}},
         false,
         true,
         -1,
         -1,
         {{"FOPTree", Dword(0)},
          {"FOPSilent", Dword(1)},
          {"FOPRename", Dword(0xFFFFFFFF)},
          {"FOPAfter", Dword(0xFFFFFFFF)}}},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        OpenWith(row.stored);
        EXPECT_EQ(row.tree, IsCheckedBox(Page(), kTree));
        EXPECT_EQ(row.silent, IsCheckedBox(Page(), kSilent));
        EXPECT_EQ(row.rename, Checked(kRenameFirst));
        EXPECT_EQ(row.after, Checked(kAfterFirst));
        ExpectSaved(row.saved);

        window->Tabs().Page(kTabFileOperation)->SetDefaults();
        ExpectSaved(kInstallValues);
    }
}

TEST_F(FileOperationPageOnWin98, EachGroupReadsNothingMessageFolderFromTopToBottom) {
    Open();
    const char* const texts[3] = {"何もしない", "メッセージボックスを出す", "フォルダを開く"};
    // Both groups must show the same three texts, each button lower on screen than the one before
    // it.
    for (int first : {kRenameFirst, kAfterFirst}) {
        int above = -1;
        for (int i = 0; i < 3; ++i) {
            SCOPED_TRACE(first + i);
            EXPECT_EQ(texts[i], TextOf(Page(), first + i));
            RECT rect;
            GetWindowRect(GetDlgItem(Page(), first + i), &rect);
            EXPECT_GT(rect.top, above);
            above = rect.top;
        }
    }
}

// Choosing in one group must leave the other group's choice alone. Clicking the tree box clears
// its install value of 1, so it saves 0.
TEST_F(FileOperationPageOnWin98, ChoicesInOneGroupLeaveTheOtherAlone) {
    Open();
    Click(Page(), kRenameFirst + 2);
    Click(Page(), kAfterFirst);
    EXPECT_EQ(2, Checked(kRenameFirst));
    EXPECT_EQ(0, Checked(kAfterFirst));
    Click(Page(), kTree);
    ExpectSaved({{"FOPTree", Dword(0)}, {"FOPSilent", Dword(0)}, {"FOPRename", Dword(2)}, {"FOPAfter", Dword(0)}});
}

TEST_F(FileOperationPageOnWin98, TheInstallSeedsTheInstallValues) {
    Open();
    ASSERT_TRUE(SeedLikeTheInstall(*window));
    ExpectSettings(kInstallValues);
}

}  // namespace
