// The drive menu page: the drives it finds and how it describes them, the order it reads and saves,
// its buttons and its install-time state.
#include "SettingsFixture.h"

#include "common/Text.h"
#include "settings/DriveMenuPage.h"
#include "settings/PageTable.h"
#include "support/BoxResponder.h"
#include "support/Dialogs.h"

#include <shellapi.h>

#include <vector>

namespace {

enum { kAll = 1032, kSelected, kCopy, kCopyAll, kUp, kDown, kDelete, kNote, kOther };
const ExpectedBox kSavedBox = {"設定の書き込みが終了しました", "Corvane", MB_OK | MB_ICONINFORMATION, IDOK};

class DriveMenuPage : public SettingsFixture {
protected:
    void Open(bool show = true) { OpenAt(kTabDriveMenu, show); }
    HWND Page() const { return PageWindow(kTabDriveMenu); }
    CDriveMenuPage& Object() const { return *static_cast<CDriveMenuPage*>(window->Tabs().Page(kTabDriveMenu)); }
    // The right list as letters, each followed by its item data: "c1x0".
    std::string Selected() const {
        std::string items;
        int count = static_cast<int>(SendDlgItemMessageA(Page(), kSelected, LB_GETCOUNT, 0, 0));
        for (int i = 0; i < count; ++i) {
            char text[8] = "";
            if (SendDlgItemMessageA(Page(), kSelected, LB_GETTEXTLEN, i, 0) < 8)
                SendDlgItemMessageA(Page(), kSelected, LB_GETTEXT, i, reinterpret_cast<LPARAM>(text));
            items += text + std::to_string(SendDlgItemMessageA(Page(), kSelected, LB_GETITEMDATA, i, 0));
        }
        return items;
    }
    void SelectRight(int index) { ChooseList(Page(), kSelected, index); }
    void SelectLeft(std::initializer_list<int> items) {
        SendDlgItemMessageA(Page(), kAll, LB_SETSEL, FALSE, -1);
        for (int i : items) SendDlgItemMessageA(Page(), kAll, LB_SETSEL, TRUE, i);
        SendMessageA(Page(), WM_COMMAND, MAKEWPARAM(kAll, LBN_SELCHANGE), 0);
        Pump();
    }
    void ExpectButtons(bool up, bool down, bool remove) {
        EXPECT_EQ(up, IsEnabledControl(Page(), kUp));
        EXPECT_EQ(down, IsEnabledControl(Page(), kDown));
        EXPECT_EQ(remove, IsEnabledControl(Page(), kDelete));
    }
    void Store(const char* name, const RegValue& value) { StoreValue(HKEY_CURRENT_USER, kSettingsKey, name, value); }
    bool SaveWithOk() {
        CBoxResponder boxes{kSavedBox};
        return PressAndRunLoop(1000);
    }
};

// The test prefix has the drives C: and Z:, both fixed disks whose label Wine leaves empty.
TEST_F(DriveMenuPage, ListsThePresentDrivesWithTheirDescriptions) {
    Open(false);
    const CStrList& drives = Object().Drives();
    ASSERT_EQ(2, drives.Count());
    EXPECT_STREQ("c:", drives.Text(0)) << "no label before the page is seen";
    EXPECT_EQ(0u, drives.Tag(0)) << "no icon before the page is seen";
    window->Tabs().SelectPage(kTabDriveMenu);
    EXPECT_STREQ("c:[]", drives.Text(0));
    EXPECT_STREQ("z:[]", drives.Text(1));
    EXPECT_NE(0u, drives.Tag(0)) << "a small icon";
    EXPECT_NE(0u, drives.Tag(1)) << "a small icon";
    ASSERT_EQ(2, SendDlgItemMessageA(Page(), kAll, LB_GETCOUNT, 0, 0));
    EXPECT_EQ(1, SendDlgItemMessageA(Page(), kAll, LB_GETITEMDATA, 0, 0));
    EXPECT_EQ(2, SendDlgItemMessageA(Page(), kAll, LB_GETITEMDATA, 1, 0));
    EXPECT_EQ(GetSystemMetrics(SM_CYSMICON) + 3, SendDlgItemMessageA(Page(), kAll, LB_GETITEMHEIGHT, 0, 0));
    EXPECT_EQ(GetSystemMetrics(SM_CYSMICON) + 3, SendDlgItemMessageA(Page(), kSelected, LB_GETITEMHEIGHT, 0, 0));
}

// The page on show when the window opens has its icons for the first painting.
TEST_F(DriveMenuPage, TheOpeningPageHasItsIconsAtOnce) {
    Store("CurPage", Dword(kTabDriveMenu));
    SettingsFixture::Open();
    ASSERT_EQ(kTabDriveMenu, SelectedTab());
    EXPECT_NE(0u, Object().Drives().Tag(0));
    EXPECT_NE(0u, Object().Drives().Tag(1));
    EXPECT_STREQ("z:[]", Object().Drives().Text(1)) << "and its descriptions";
}

TEST(DriveDescription, ShareAndServerFromTheRemoteName) {
    const struct {
        const char* remote;
        const char* description;
    } rows[] = {
        {"\\\\srv\\docs", "docs in srv"},
        {"\\\\srv\\docs\\old", "old in srv\\docs"},
        {"\\\\a\\b", "b in a"},
        {"\\\\\\b", ""},  // the last backslash before the fourth character: too short to split
        {"\\\\", ""},
        {"srv", ""},
        {"\\\\表\\共有", "共有 in 表"},  // 表 ends in the byte of a backslash
    };
    for (const auto& row : rows) {
        char description[260] = "preset";
        DescribeShare(row.remote, description);
        EXPECT_STREQ(row.description, description) << row.remote;
    }
}

TEST(DriveOrder, OnlySingleByteLettersAreDrives) {
    const struct {
        const char* stored;
        const char* letters;
    } rows[] = {
        {"cxz", "cxz"},
        {"ZXC", "zxc"},
        {"!?表ソ@Z9zz", "zzz"},  // 表 and ソ end in the byte of a backslash
        {"アcイ", "c"},         // ア and イ end in the bytes of A and C
        {"ｱｲc", "c"},          // half-width kana take one byte but are no letters
        {"c\x95", "c"},        // a lead byte without its trail byte
        {"", ""},
    };
    for (const auto& row : rows) {
        char order[27] = "";
        ASSERT_TRUE(Copy(order, row.stored));
        KeepDriveLetters(order);
        EXPECT_STREQ(row.letters, order) << Utf8(row.stored);
    }
}

TEST_F(DriveMenuPage, ReadsTheOrderAndSavesItBack) {
    const struct {
        RegValue drive;
        RegValue other;
        std::string shown;
        bool checked;
        RegValue savedDrive;
        RegValue savedOther;
    } rows[] = {
        {Missing(), Missing(), "c1z2", true, Sz("cz"), Dword(1)},
        {Sz("ZXC"), Dword(0), "z2x0c1", false, Sz("zxc"), Dword(0)},            // capitals, an absent drive
        {Sz(""), Dword(256), "", false, Sz(""), Dword(0)},                      // a flag reads its lowest byte
        {Sz(std::string(27, 'c')), Sz("1"), "c1z2", true, Sz("cz"), Dword(1)},  // too long, another type
        {Dword(3), Dword(1), "c1z2", true, Sz("cz"), Dword(1)},
        // Only single-byte letters are drives: 表 and ソ end in the byte of a backslash.
        {Sz("!?表ソ@Z9zz"), Dword(1), "z2z2z2", true, Sz("zzz"), Dword(1)},
    };
    // Saved the same whether the page was looked at or not.
    for (bool shown : {true, false}) {
        for (const auto& row : rows) {
            SCOPED_TRACE(row.shown);
            SCOPED_TRACE(shown ? "page shown" : "page never shown");
            if (row.drive.exists) Store("Drive", row.drive);
            if (row.other.exists) Store("DrvOther", row.other);
            Open(shown);
            if (shown) {
                EXPECT_EQ(row.shown, Selected());
                EXPECT_EQ(row.checked, IsCheckedBox(Page(), kOther));
                ExpectButtons(false, false, false);
                EXPECT_FALSE(IsEnabledControl(Page(), kCopy));
            }
            EXPECT_TRUE(SaveWithOk());
            EXPECT_EQ(row.savedDrive, Setting("Drive"));
            EXPECT_EQ(row.savedOther, Setting("DrvOther"));
            window.reset();
            SetUp();
        }
    }
}

TEST_F(DriveMenuPage, ButtonsMoveAndDeleteTheSelectedDrive) {
    Store("Drive", Sz("cxz"));
    Open();
    SelectRight(0);
    ExpectButtons(false, true, true);
    Click(Page(), kDown);
    EXPECT_EQ("x0c1z2", Selected());
    EXPECT_EQ(1, SendDlgItemMessageA(Page(), kSelected, LB_GETCURSEL, 0, 0));
    Click(Page(), kDown);
    EXPECT_EQ("x0z2c1", Selected());
    ExpectButtons(true, false, true);
    Click(Page(), kUp);
    Click(Page(), kUp);
    EXPECT_EQ("c1x0z2", Selected());
    ExpectButtons(false, true, true);
    SelectRight(1);
    Click(Page(), kDelete);
    EXPECT_EQ("c1z2", Selected());
    ExpectButtons(false, false, false);
    SelectRight(0);
    Click(Page(), kDelete);
    SelectRight(0);
    Click(Page(), kDelete);
    EXPECT_TRUE(SaveWithOk());
    EXPECT_EQ(Sz(""), Setting("Drive"));
}

TEST_F(DriveMenuPage, CopyInsertsTheChosenDrivesBeforeTheSelectionAndSkipsThoseThere) {
    Store("Drive", Sz("x"));
    Open();
    SelectLeft({0, 1});
    EXPECT_TRUE(IsEnabledControl(Page(), kCopy));
    SelectRight(0);
    Click(Page(), kCopy);
    EXPECT_EQ("c1z2x0", Selected());
    Click(Page(), kCopy);
    EXPECT_EQ("c1z2x0", Selected()) << "drives already listed are skipped";
    SelectLeft({});
    EXPECT_FALSE(IsEnabledControl(Page(), kCopy));
}

TEST_F(DriveMenuPage, CopyWithoutSelectionAppendsAndCopyAllReplaces) {
    Store("Drive", Sz("xz"));
    Open();
    SelectLeft({0});
    Click(Page(), kCopy);
    EXPECT_EQ("x0z2c1", Selected());
    Click(Page(), kCopyAll);
    EXPECT_EQ("c1z2", Selected()) << "absent drives dropped";
}

TEST_F(DriveMenuPage, DefaultsListEveryPresentDriveAndShowOtherDrives) {
    Store("Drive", Sz("xz"));
    Store("DrvOther", Dword(0));
    Open();
    Object().SetDefaults();
    EXPECT_EQ("c1z2", Selected());
    EXPECT_TRUE(IsCheckedBox(Page(), kOther));
    EXPECT_EQ(Sz("xz"), Setting("Drive")) << "nothing written";
}

TEST_F(DriveMenuPage, ControlsExplainThemselves) {
    Open();
    const struct {
        int id;
        const char* tip;
    } rows[] = {
        {kAll, "内容は不変です"},
        {kSelected, "ドライブメニュー自体を表しています"},
        {kCopy, "左の選択したドライブを右にコピーします"},
        {kCopyAll, "全てのドライブを右にコピーします"},
        {kUp, "右側のドライブを上に移動します"},
        {kDown, "右側のドライブを下に移動します"},
        {kDelete, "上のドライブを削除します"},
        {kOther, "再起動せずドライブが接続できる場合はチェックしてください"},
    };
    for (const auto& row : rows) EXPECT_EQ(row.tip, TooltipOf(Page(), row.id)) << row.id;
    EXPECT_NE(0, SendDlgItemMessageA(Page(), kUp, BM_GETIMAGE, IMAGE_ICON, 0));
    EXPECT_NE(0, SendDlgItemMessageA(Page(), kDown, BM_GETIMAGE, IMAGE_ICON, 0));
}

// A machine with a floppy A:, a CD-ROM D: labelled "CVN_DISC", a network drive N:, a RAM disk R: with a
// Japanese label, and C: and Z: (tools/make-drives-prefix.sh). The floppy and the network drive have labels
// too, which the page must not show.
class DriveMenuPageWithExtraDrives : public DriveMenuPage {
protected:
    using Pixels = std::vector<DWORD>;

    // The pixels of item index of a list as the page draws it when the list asks.
    Pixels DrawnItem(int list, int index, bool selected = false) const {
        HWND box = GetDlgItem(Page(), list);
        return Render(box, index, [&](HDC dc, const RECT& rect) {
            DRAWITEMSTRUCT item = {ODT_LISTBOX, static_cast<UINT>(list), static_cast<UINT>(index), ODA_DRAWENTIRE,
                                   selected ? static_cast<UINT>(ODS_SELECTED) : 0u, box, dc, rect,
                                   static_cast<ULONG_PTR>(SendMessageA(box, LB_GETITEMDATA, index, 0))};
            SendMessageA(Page(), WM_DRAWITEM, list, reinterpret_cast<LPARAM>(&item));
        });
    }
    // The same item as it must look: the small shell icon of root (none for nullptr), then text.
    Pixels ExpectedItem(int list, int index, const char* root, const char* text, bool selected = false) const {
        return Render(GetDlgItem(Page(), list), index, [&](HDC dc, const RECT& rect) {
            COLORREF back = GetSysColor(selected ? COLOR_HIGHLIGHT : COLOR_WINDOW);
            HBRUSH brush = CreateSolidBrush(back);
            FillRect(dc, &rect, brush);
            DeleteObject(brush);
            int width = GetSystemMetrics(SM_CXSMICON);
            SHFILEINFOA info = {};
            if (root != nullptr && SHGetFileInfoA(root, 0, &info, sizeof info, SHGFI_ICON | SHGFI_SMALLICON)) {
                DrawIconEx(dc, 2, 1, info.hIcon, width, GetSystemMetrics(SM_CYSMICON), 0, nullptr, DI_NORMAL);
                DestroyIcon(info.hIcon);
            }
            SetTextColor(dc, GetSysColor(selected ? COLOR_HIGHLIGHTTEXT : COLOR_WINDOWTEXT));
            SetBkColor(dc, back);
            TextOutA(dc, width + 4, 1, text, lstrlenA(text));
        });
    }

private:
    // Draws on a bitmap of the item's size in the list's font, as the list's own device context has it.
    template <typename Draw>
    static Pixels Render(HWND box, int index, Draw draw) {
        RECT rect = {};
        SendMessageA(box, LB_GETITEMRECT, index, reinterpret_cast<LPARAM>(&rect));
        OffsetRect(&rect, -rect.left, -rect.top);
        BITMAPINFO info = {};
        info.bmiHeader = {sizeof info.bmiHeader, rect.right, -rect.bottom, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
        void* bits = nullptr;
        HDC dc = CreateCompatibleDC(nullptr);
        HBITMAP bitmap = CreateDIBSection(dc, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
        HGDIOBJ oldBitmap = SelectObject(dc, bitmap);
        HGDIOBJ oldFont = SelectObject(dc, reinterpret_cast<HFONT>(SendMessageA(box, WM_GETFONT, 0, 0)));
        draw(dc, rect);
        GdiFlush();
        const DWORD* first = static_cast<const DWORD*>(bits);
        Pixels pixels(first, first + rect.right * rect.bottom);
        SelectObject(dc, oldFont);
        SelectObject(dc, oldBitmap);
        DeleteObject(bitmap);
        DeleteDC(dc);
        return pixels;
    }
};

const struct {
    const char* root;
    UINT type;
    const char* line;
} kExtraDrives[] = {
    {"a:\\", DRIVE_REMOVABLE, "a:"},  // a floppy: no label, its disk is not read
    {"c:\\", DRIVE_FIXED, "c:[]"},
    {"d:\\", DRIVE_CDROM, "d:[CVN_DISC]"},
    // Wine gives a network drive no remote name, so its description stays empty here; the share text is
    // tested by its own rule above.
    {"n:\\", DRIVE_REMOTE, "n:[]"},
    {"r:\\", DRIVE_RAMDISK, "r:[作業用ディスク表]"},  // 表 ends in the byte of a backslash
    {"z:\\", DRIVE_FIXED, "z:[]"},
};

TEST_F(DriveMenuPageWithExtraDrives, ListsEveryDriveWithItsDescriptionAndIcon) {
    Open();
    const CStrList& drives = Object().Drives();
    ASSERT_EQ(6, drives.Count());
    ASSERT_EQ(6, SendDlgItemMessageA(Page(), kAll, LB_GETCOUNT, 0, 0));
    for (int i = 0; i < 6; ++i) {
        const auto& drive = kExtraDrives[i];
        SCOPED_TRACE(drive.line);
        EXPECT_EQ(drive.type, GetDriveTypeA(drive.root)) << "the machine the test expects";
        EXPECT_STREQ(drive.line, drives.Text(i));
        EXPECT_EQ(i + 1, SendDlgItemMessageA(Page(), kAll, LB_GETITEMDATA, i, 0));
        EXPECT_TRUE(DrawnItem(kAll, i) == ExpectedItem(kAll, i, drive.root, drive.line)) << "drawn as it must look";
    }
    EXPECT_TRUE(DrawnItem(kAll, 2, true) == ExpectedItem(kAll, 2, "d:\\", "d:[CVN_DISC]", true)) << "selected";
}

TEST_F(DriveMenuPageWithExtraDrives, KeepsTheOrderOfTheDriveMenu) {
    const struct {
        RegValue drive;
        std::string shown;
        RegValue saved;
    } rows[] = {
        {Missing(), "a1c2d3n4r5z6", Sz("acdnrz")},  // every drive, in Windows' order
        {Sz("ZRXNDA"), "z6r5x0n4d3a1", Sz("zrxnda")},
        {Sz("rqa"), "r5q0a1", Sz("rqa")},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.shown);
        if (row.drive.exists) Store("Drive", row.drive);
        Open();
        EXPECT_EQ(row.shown, Selected());
        EXPECT_TRUE(SaveWithOk());
        EXPECT_EQ(row.saved, Setting("Drive"));
        window.reset();
        SetUp();
    }
}

TEST_F(DriveMenuPageWithExtraDrives, DrawsTheMenuOrderWithEachDrivesIconAndDescription) {
    Store("Drive", Sz("zrxnda"));
    Open();
    const struct {
        const char* root;  // nullptr: a drive not present now
        const char* text;
    } rows[] = {
        {"z:\\", "z:[]"}, {"r:\\", "r:[作業用ディスク表]"}, {nullptr, "x: 未接続？"},
        {"n:\\", "n:[]"}, {"d:\\", "d:[CVN_DISC]"},          {"a:\\", "a:"},
    };
    for (int i = 0; i < 6; ++i) {
        SCOPED_TRACE(rows[i].text);
        EXPECT_TRUE(DrawnItem(kSelected, i) == ExpectedItem(kSelected, i, rows[i].root, rows[i].text));
    }
    // Moving the RAM disk down past the absent drive takes its icon and description with it.
    SelectRight(1);
    Click(Page(), kDown);
    EXPECT_EQ("z6x0r5n4d3a1", Selected());
    EXPECT_TRUE(DrawnItem(kSelected, 2) == ExpectedItem(kSelected, 2, "r:\\", "r:[作業用ディスク表]"));
    EXPECT_TRUE(DrawnItem(kSelected, 1) == ExpectedItem(kSelected, 1, nullptr, "x: 未接続？"));
}

TEST_F(DriveMenuPageWithExtraDrives, CopyInsertsTheChosenDrivesInWindowsOrder) {
    Store("Drive", Sz("zx"));
    Open();
    SelectLeft({4, 0, 2});  // the RAM disk, the floppy and the CD-ROM
    SelectRight(1);
    Click(Page(), kCopy);
    EXPECT_EQ("z6a1d3r5x0", Selected());
    SelectLeft({5, 3});
    SelectRight(0);
    Click(Page(), kCopy);
    EXPECT_EQ("n4z6a1d3r5x0", Selected()) << "Z: was there already";
    EXPECT_TRUE(SaveWithOk());
    EXPECT_EQ(Sz("nzadrx"), Setting("Drive"));
}

}  // namespace
