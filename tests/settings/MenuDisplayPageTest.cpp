// The menu display page: what it shows of the stored values, what it saves, its defaults and tooltips.
#include "PageValues.h"
#include "settings/PageTable.h"
#include "settings/SettingsPage.h"
#include "support/Dialogs.h"

namespace {

// kAssociated, kNoSystem and kAll are consecutive radio buttons, which Range walks as kAssociated
// + i. kOrder is the order combo box.
enum { kAssociated = 1021, kNoSystem = 1022, kAll = 1023, kPosFix = 1024, kFolderIcon = 1025, kOrder = 1027 };

// The values the install writes and SetDefaults restores. DispRange 2 checks kAll, the third radio
// button.
const ValueList kInstallValues = {
    {"DispRange", Dword(2)}, {"PosFix", Dword(0)}, {"Order", Dword(0)}, {"FolderIcon", Dword(1)}};

class MenuDisplayPageOnWin98 : public PageFixture {
protected:
    HWND Page() const { return PageWindow(kTabMenuDisplay); }
    int Range() const {  // the checked button's position, -1 when none
        for (int i = 0; i < 3; ++i)
            if (IsCheckedBox(Page(), kAssociated + i)) return i;
        return -1;
    }
    // CB_GETCURSEL answers -1 when no item is selected, which the out-of-range row expects.
    int Order() const { return static_cast<int>(SendDlgItemMessageA(Page(), kOrder, CB_GETCURSEL, 0, 0)); }
};

TEST_F(MenuDisplayPageOnWin98, ShowsStoredValuesSavesThemAndResetsToTheInstallValues) {
    const struct {
        const char* what;
        ValueList stored;
        int range;
        bool posFix;
        int order;
        bool folderIcon;
        ValueList saved;
    } rows[] = {
        {"nothing stored", {}, 2, false, 0, true, kInstallValues},
        {"stored values",
         {{"DispRange", Dword(0)}, {"PosFix", Dword(1)}, {"Order", Dword(1)}, {"FolderIcon", Dword(0)}},
         0,
         true,
         1,
         false,
         {{"DispRange", Dword(0)}, {"PosFix", Dword(1)}, {"Order", Dword(1)}, {"FolderIcon", Dword(0)}}},
        {"mistyped values",
         {{"DispRange", Sz("1")},
          {"PosFix", Binary(std::string("\1\0\0\0", 4))},
          {"Order", Sz("2")},
          {"FolderIcon", Binary(std::string(4, '\0'))}},
         2,
         false,
         0,
         true,
         kInstallValues},
        {"out of range",
         {{"DispRange", Dword(5)}, {"PosFix", Dword(256)}, {"Order", Dword(0xFFFFFFFF)}, {"FolderIcon", Dword(0x101)}},
         -1,
         false,
         -1,
         true,
         {{"DispRange", Dword(0xFFFFFFFF)},
          {"PosFix", Dword(0)},
          {"Order", Dword(0xFFFFFFFF)},
          {"FolderIcon", Dword(1)}}},
        {"stored order by extension",
         {{"Order", Dword(2)}, {"DispRange", Dword(1)}},
         1,
         false,
         2,
         true,
         {{"DispRange", Dword(1)}, {"Order", Dword(2)}}},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        OpenWith(row.stored);
        EXPECT_EQ(row.range, Range());
        EXPECT_EQ(row.posFix, IsCheckedBox(Page(), kPosFix));
        EXPECT_EQ(row.order, Order());
        EXPECT_EQ(row.folderIcon, IsCheckedBox(Page(), kFolderIcon));
        // Only the values named in the row are compared, so the last row says nothing about PosFix
        // or FolderIcon.
        ExpectSaved(row.saved);

        // Defaults of this page alone: the range goes back to kAll, Order to 0, and the next save
        // writes the install values.
        window->Tabs().Page(kTabMenuDisplay)->SetDefaults();
        EXPECT_EQ(2, Range());
        EXPECT_EQ(0, Order());
        ExpectSaved(kInstallValues);
    }
}

TEST_F(MenuDisplayPageOnWin98, OrdersAreListedByPositionDespiteTheSortedList) {
    Open();
    // The combo sorts its items, yet index i must be order value i. UsersChoicesAreSaved relies on
    // this when it picks index 1 and expects Order 1.
    ASSERT_EQ(3, SendDlgItemMessageA(Page(), kOrder, CB_GETCOUNT, 0, 0));
    EXPECT_EQ("名前順", ComboItemText(Page(), kOrder, 0));
    EXPECT_EQ("更新日時順", ComboItemText(Page(), kOrder, 1));
    EXPECT_EQ("拡張子順", ComboItemText(Page(), kOrder, 2));
}

TEST_F(MenuDisplayPageOnWin98, UsersChoicesAreSaved) {
    Open();
    Click(Page(), kNoSystem);
    // Picking kNoSystem unchecks kAll, and the save writes its position, 1.
    EXPECT_FALSE(IsCheckedBox(Page(), kAll)) << "one choice in the group";
    Click(Page(), kPosFix);
    Click(Page(), kFolderIcon);
    ChooseCombo(Page(), kOrder, 1);
    ExpectSaved({{"DispRange", Dword(1)}, {"PosFix", Dword(1)}, {"Order", Dword(1)}, {"FolderIcon", Dword(0)}});
}

TEST_F(MenuDisplayPageOnWin98, ExplainsTheRangeAndThePosition) {
    Open();
    const char* explorer = "エクスプローラの[表示(V)]-[オプション(O)...]-[表示]タブに対応しています";
    for (int id : {kAssociated, kNoSystem, kAll}) EXPECT_EQ(explorer, TooltipOf(Page(), id)) << id;
    EXPECT_EQ("メニューが右下方向に広がるのでこのオプションを作ってみました", TooltipOf(Page(), kPosFix));
    // An empty string means the box has no tooltip.
    EXPECT_EQ("", TooltipOf(Page(), kFolderIcon));
}

TEST_F(MenuDisplayPageOnWin98, TheInstallSeedsTheInstallValues) {
    Open();
    ASSERT_TRUE(SeedLikeTheInstall(*window));
    ExpectSettings(kInstallValues);
}

}  // namespace
