// The Susie plug-in page: which plug-ins it lists and how, their information, About and settings
// dialogs, the folder browser, the values it saves and the Readme.txt it leaves, and that it lets go of
// every plug-in library it loaded.
#include <shlobj.h>

#include <algorithm>
#include <functional>
#include <vector>

#include "SettingsFixture.h"
#include "plugins/FixtureTexts.h"
#include "settings/PageTable.h"
#include "settings/SettingsPage.h"
#include "support/BoxResponder.h"
#include "support/Dialogs.h"
#include "support/TempDir.h"

namespace {

const char kEntry[] = "SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\Corvane";
const ExpectedBox kSavedBox = {"設定の書き込みが終了しました", "Corvane", MB_OK | MB_ICONINFORMATION, IDOK};
// Refusal texts, shown with the "CVNSetup.exe" caption and a hand icon when a plug-in lacks the
// About or settings entry.
const char kNoAbout[] = "このプラグインはAboutがサポートされていません";
const char kNoSettings[] = "このプラグインは設定画面がサポートされていません";

// Page control ids, used with Page() as the parent.
enum { kDir = 1141, kBrowse = 1142, kList = 1143, kInfo = 1144, kAbout = 1145, kSettings = 1146, kPreview = 1147 };

// The test plug-ins, built beside this executable.
std::string FixturePlugin(const std::string& name) {
    char exe[MAX_PATH] = "";
    GetModuleFileNameA(nullptr, exe, sizeof exe);
    std::string dir(exe);
    // Cuts the executable path at its last backslash to get its folder. If GetModuleFileNameA
    // fails, exe stays empty, rfind gives npos and substr returns the empty string.
    return dir.substr(0, dir.rfind('\\')) + "\\plugins\\" + name;
}

void CopyPlugins(const std::string& dir, std::initializer_list<const char*> names) {
    CreateDirectoryA(dir.c_str(), nullptr);
    // CopyFileA with FALSE overwrites an existing copy. A failing ASSERT returns only from this
    // helper, so the calling test carries on.
    for (const char* name : names) ASSERT_TRUE(CopyFileA(FixturePlugin(name).c_str(), (dir + "\\" + name).c_str(), FALSE)) << name;
}

// The names of dir's *.spi files in the order the directory search gives them.
std::vector<std::string> SearchOrder(const std::string& dir) {
    std::vector<std::string> names;
    WIN32_FIND_DATAA found;
    HANDLE search = FindFirstFileA((dir + "\\*.spi").c_str(), &found);
    // No match yields an empty list.
    if (search == INVALID_HANDLE_VALUE) return names;
    // The do-while records the first match from FindFirstFileA before asking for the next.
    do names.push_back(found.cFileName);
    while (FindNextFileA(search, &found));
    FindClose(search);
    return names;
}

// True while a module with that path is loaded in this process, which shows whether the page still
// holds a plug-in library.
bool IsLoaded(const std::string& path) { return GetModuleHandleA(path.c_str()) != nullptr; }

std::string Hex(HWND window) {
    char text[16];
    // Eight uppercase hex digits of the handle. The fixture plug-ins' About and Settings boxes
    // carry this text, so it shows which owner window they received.
    snprintf(text, sizeof text, "%08lX", static_cast<unsigned long>(reinterpret_cast<DWORD_PTR>(window)));
    return text;
}

class SusiePluginPageOnWin98 : public SettingsFixture {
protected:
    void SetUp() override {
        SettingsFixture::SetUp();
        StoreValue(HKEY_LOCAL_MACHINE, kEntry, "InstallDir", Sz(install.Path()));
        CreateDirectoryA(DefaultDir().c_str(), nullptr);
        // Makes Open() show this page, so its plug-ins are listed on show.
        StoreValue(HKEY_CURRENT_USER, kSettingsKey, "CurPage", Dword(kTabSusiePlugin));
    }
    void TearDown() override {
        SettingsFixture::TearDown();  // the page and its plug-ins go before the folders
        DeleteTree(HKEY_LOCAL_MACHINE, kEntry);
    }
    std::string DefaultDir() const { return install.Path() + "\\for Susie Plugin"; }
    // A folder with bytes above 0x7F, one of them a trail byte 0x5C ("ソ").
    std::string OtherDir() const { return plugins.Path() + "\\表ソ plug-ins"; }
    void UseDir(const std::string& dir) { StoreValue(HKEY_CURRENT_USER, kSettingsKey, "SusiePluginDir", Sz(dir)); }
    HWND Page() const { return PageWindow(kTabSusiePlugin); }
    std::vector<std::string> Lines() const {
        std::vector<std::string> lines;
        // LB_GETTEXTLEN sizes each string. LB_GETTEXT then writes the text plus its terminating
        // zero, which lands on the string's own terminator.
        int count = static_cast<int>(SendDlgItemMessageA(Page(), kList, LB_GETCOUNT, 0, 0));
        for (int i = 0; i < count; ++i) {
            std::string text(SendDlgItemMessageA(Page(), kList, LB_GETTEXTLEN, i, 0), '\0');
            SendDlgItemMessageA(Page(), kList, LB_GETTEXT, i, reinterpret_cast<LPARAM>(&text[0]));
            lines.push_back(text);
        }
        return lines;
    }
    // Index of the first line starting with prefix, or -1 when there is none.
    int LineOf(const std::string& prefix) const {
        std::vector<std::string> lines = Lines();
        for (size_t i = 0; i < lines.size(); ++i)
            if (lines[i].compare(0, prefix.size(), prefix) == 0) return static_cast<int>(i);
        return -1;
    }
    void SelectPlugin(const char* name) {
        // Matching on the name plus the full-width colon keeps a name from matching a longer name
        // that begins with it.
        int line = LineOf(std::string(name) + "：");
        ASSERT_GE(line, 0) << name;
        ChooseList(Page(), kList, line);
    }
    bool SaveWithOk(std::initializer_list<ExpectedBox> before = {}) {
        CBoxResponder boxes(before);
        // Any boxes in before are expected in addition to the saved notice, which is always added.
        boxes.Expect(kSavedBox);
        return PressAndRunLoop(1000);
    }
    void ExpectButtons(bool enabled) const {
        // Info, About and Settings always share one enabled state, which follows whether a line is
        // selected.
        for (int id : {kInfo, kAbout, kSettings}) EXPECT_EQ(enabled, IsEnabledControl(Page(), id)) << id;
    }

    // install stands in for the installation folder. plugins holds other plug-in folders,
    // including OtherDir().
    CTempDir install;
    CTempDir plugins;
};

TEST_F(SusiePluginPageOnWin98, ListsImageAndArchivePluginsInSearchOrder) {
    CopyPlugins(OtherDir(), {"image.spi", "archive.spi", "other.spi", "fails.spi", "noinfo.spi", "garbage.spi"});
    // A .spi that is no library, and a real plug-in named .dll, show that only loadable *.spi
    // files are tried.
    WriteFileBytes(OtherDir() + "\\text.spi", "not a library");
    CopyFileA(FixturePlugin("noconfig.spi").c_str(), (OtherDir() + "\\noconfig.dll").c_str(), FALSE);
    UseDir(OtherDir());
    Open();
    std::vector<std::string> expected;
    // Expected lines follow the directory search order, not the order of copying.
    for (const std::string& name : SearchOrder(OtherDir())) {
        if (name == "image.spi") expected.push_back("image.spi：　*.img　*.pic;*.pct");
        if (name == "archive.spi") expected.push_back("archive.spi：　*.arc");
    }
    ASSERT_EQ(2u, expected.size());
    EXPECT_EQ(expected, Lines());
    EXPECT_EQ(OtherDir(), TextOf(Page(), kDir));
    ExpectButtons(false);
    // The skipped plug-ins must be unloaded again, not left loaded.
    for (const char* skipped : {"other.spi", "fails.spi", "noinfo.spi", "garbage.spi"})
        EXPECT_FALSE(IsLoaded(OtherDir() + "\\" + skipped)) << skipped << " was freed again";
}

TEST_F(SusiePluginPageOnWin98, ShowsTheDefaultFolderAndTheFlagWhenNothingUsableIsStored) {
    CopyPlugins(DefaultDir(), {"image.spi"});
    // Each row gives the stored folder and flag, and what the page must show. 0x100 reads as
    // unchecked because only the lowest byte counts. Wrong value types, or a folder longer than
    // the page takes, fall back to the default folder with the box checked.
    const struct {
        const char* name;
        RegValue dir;
        RegValue preview;
        std::string shownDir;
        bool checked;
    } rows[] = {
        {"nothing stored", Missing(), Missing(), DefaultDir(), true},
        {"stored", Sz(OtherDir()), Dword(0), OtherDir(), false},
        {"flag's lowest byte", Sz(OtherDir()), Dword(0x100), OtherDir(), false},
        {"wrong types", Binary(OtherDir()), Sz("0"), DefaultDir(), true},
        {"folder too long", Sz(std::string(300, 'x')), Binary(std::string(4, '\0')), DefaultDir(), true},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        DeleteTree(HKEY_CURRENT_USER, kSettingsKey);
        // DeleteTree also removed CurPage, so it is stored again to keep listing on show.
        StoreValue(HKEY_CURRENT_USER, kSettingsKey, "CurPage", Dword(kTabSusiePlugin));  // listed on show
        if (row.dir.exists) StoreValue(HKEY_CURRENT_USER, kSettingsKey, "SusiePluginDir", row.dir);
        if (row.preview.exists) StoreValue(HKEY_CURRENT_USER, kSettingsKey, "SusiePreview", row.preview);
        Open();
        EXPECT_EQ(row.shownDir, TextOf(Page(), kDir));
        EXPECT_EQ(row.checked, IsCheckedBox(Page(), kPreview));
        // image.spi exists only in the default folder, so one line appears exactly when that
        // folder is shown.
        EXPECT_EQ(row.shownDir == DefaultDir() ? 1u : 0u, Lines().size());
        window.reset();
    }
}

TEST_F(SusiePluginPageOnWin98, SavesTheFolderAndTheFlag) {
    UseDir(OtherDir());
    Open();
    SetChecked(Page(), kPreview, false);
    EXPECT_TRUE(SaveWithOk());
    EXPECT_EQ(Sz(OtherDir()), Setting("SusiePluginDir"));
    EXPECT_EQ(Dword(0), Setting("SusiePreview"));
}

TEST_F(SusiePluginPageOnWin98, SelectingALineEnablesTheButtons) {
    CopyPlugins(DefaultDir(), {"image.spi"});
    Open();
    ExpectButtons(false);
    ChooseList(Page(), kList, 0);
    ExpectButtons(true);
    // Index -1 clears the selection, which must disable the buttons again.
    ChooseList(Page(), kList, -1);
    ExpectButtons(false);
    Click(Page(), kInfo);  // no line: nothing happens, and no box would be answered
}

TEST_F(SusiePluginPageOnWin98, InformationShowsTheDescriptionAndEveryFileType) {
    CopyPlugins(DefaultDir(), {"image.spi", "noconfig.spi"});
    Open();
    const struct {
        const char* plugin;
        const char* text;
    } rows[] = {
        {"image.spi", "Image fixture plug-in\n拡張子 *.img：Image file\n拡張子 *.pic;*.pct：Picture file\n"},
        {"noconfig.spi", "No settings fixture plug-in\n"},
    };
    // The box caption is the plug-in's name. The text is its description line, then one line per
    // file type for plug-ins that report any.
    for (const auto& row : rows) {
        SCOPED_TRACE(row.plugin);
        SelectPlugin(row.plugin);
        CBoxResponder boxes{{row.text, row.plugin, MB_OK | MB_ICONINFORMATION, IDOK}};
        Click(Page(), kInfo);
    }
}

TEST_F(SusiePluginPageOnWin98, AboutAndSettingsOpenThePluginsDialogsOrAreRefused) {
    CopyPlugins(DefaultDir(), {"image.spi", "archive.spi", "noconfig.spi"});
    Open();
    // The plug-in dialogs receive the page window as their owner, so its handle appears in their
    // text.
    const std::string owner = Hex(Page());
    const struct {
        const char* plugin;
        int button;
        ExpectedBox box;
    } rows[] = {
        {"image.spi", kAbout, {"image.spi About " + owner, "image.spi", MB_OK, IDOK}},
        {"image.spi", kSettings, {"image.spi Settings " + owner, "image.spi", MB_OK, IDOK}},
        {"archive.spi", kAbout, {"archive.spi About " + owner, "archive.spi", MB_OK, IDOK}},
        {"archive.spi", kSettings, {kNoSettings, "CVNSetup.exe", MB_OK | MB_ICONHAND, IDOK}},
        {"noconfig.spi", kAbout, {kNoAbout, "CVNSetup.exe", MB_OK | MB_ICONHAND, IDOK}},
        {"noconfig.spi", kSettings, {kNoSettings, "CVNSetup.exe", MB_OK | MB_ICONHAND, IDOK}},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(std::string(row.plugin) + " " + std::to_string(row.button));
        SelectPlugin(row.plugin);
        CBoxResponder boxes{row.box};
        Click(Page(), row.button);
    }
}

TEST_F(SusiePluginPageOnWin98, DoubleClickOnAnUnselectedLineSelectsItAndOpensItsSettings) {
    CopyPlugins(DefaultDir(), {"image.spi"});
    Open();
    HWND list = GetDlgItem(Page(), kList);
    RECT item = {};
    SendMessageA(list, LB_GETITEMRECT, 0, reinterpret_cast<LPARAM>(&item));
    // Centre of the first line's rectangle in list client coordinates, packed as the mouse
    // messages expect.
    LPARAM point = MAKELPARAM((item.left + item.right) / 2, (item.top + item.bottom) / 2);
    CBoxResponder boxes{{"image.spi Settings " + Hex(Page()), "image.spi", MB_OK, IDOK}};
    // What the list box receives from a user's double click.
    SendMessageA(list, WM_LBUTTONDOWN, MK_LBUTTON, point);
    SendMessageA(list, WM_LBUTTONUP, 0, point);
    SendMessageA(list, WM_LBUTTONDBLCLK, MK_LBUTTON, point);
    SendMessageA(list, WM_LBUTTONUP, 0, point);
    // Dispatches the queued notifications so the page handles the selection and double click
    // before the checks.
    Pump();
    EXPECT_EQ(0, SendMessageA(list, LB_GETCURSEL, 0, 0));
    ExpectButtons(true);
}

TEST_F(SusiePluginPageOnWin98, PatternsStopBeforeTheListLineIsFull) {
    CopyPlugins(DefaultDir(), {"many.spi", "long.spi"});
    Open();
    // many.spi: after four patterns of 60 bytes the line is 258 bytes, and 258 + 10 passes 260.
    std::string many = "many.spi：";
    // Each pattern follows a full-width space, the same separator as in the other listed lines.
    for (int k = 1; k <= 4; ++k) many += "　" + ManyPattern(k);
    // long.spi: the fourth pattern (200 bytes) would carry the line of 196 bytes past its 260-byte buffer.
    std::string longLine = "long.spi：";
    for (int k = 1; k <= 3; ++k) longLine += "　" + LongPattern(k);
    ASSERT_EQ(258u, many.size());
    ASSERT_EQ(196u, longLine.size());
    EXPECT_EQ(many, Lines()[LineOf("many.spi：")]);
    EXPECT_EQ(longLine, Lines()[LineOf("long.spi：")]);
}

TEST_F(SusiePluginPageOnWin98, InformationStopsBefore2600BytesAndReadsNoUnterminatedText) {
    CopyPlugins(DefaultDir(), {"many.spi"});
    Open();
    // Each type takes 60 + 40 + 10 bytes; the fifth pattern comes as 260 bytes with no terminating zero
    // and is read as its first 259. The text stops where one more type would pass 2600 bytes.
    std::string text = "Many patterns fixture plug-in\n";
    for (int k = 1; k <= kManyPatterns; ++k) {
        // Mirrors the reading of an unterminated pattern, cut to 259 bytes.
        std::string pattern = ManyPattern(k).substr(0, 259);
        // Worked case: with text at 2500 bytes, a type adding 60 + 40 + 10 = 110 would reach 2610.
        // That is above 2600, so the text stops at 2500.
        if (text.size() + pattern.size() + ManyType(k).size() + 10 > 2600) break;
        text += "拡張子 " + pattern + "：" + ManyType(k) + "\n";
    }
    // Guards that the loop ran close to the limit, so the stop rule is really exercised.
    ASSERT_GT(text.size(), 2400u);
    ASSERT_LE(text.size(), 2600u);
    SelectPlugin("many.spi");
    CBoxResponder boxes{{text, "many.spi", MB_OK | MB_ICONINFORMATION, IDOK}};
    Click(Page(), kInfo);
}

TEST_F(SusiePluginPageOnWin98, ReadmeTellsWhereThePluginsGoAlwaysInTheDefaultFolder) {
    const std::string note = "（１つのパソコンを複数のユーザで使用している場合\r\n  この限りではありません）\r\n";
    // The same folder spelled in capitals must still count as the default one, so the folder
    // comparison ignores case.
    std::string upperDefault = install.Path() + "\\FOR SUSIE PLUGIN";
    const struct {
        std::string dir;
        std::string bytes;
    } rows[] = {
        {DefaultDir(), "このディレクトリに Susie Plug-in(*.spi) を入れてください\r\n" + note},
        {upperDefault, "このディレクトリに Susie Plug-in(*.spi) を入れてください\r\n" + note},
        {OtherDir(), "Susie Plug-in(*.spi) は\r\n" + OtherDir() + "\r\nに設定されているのでそちらに入れてください\r\n" + note},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.dir);
        UseDir(row.dir);
        Open();
        EXPECT_TRUE(SaveWithOk());
        // The note is always written into the default folder, never into the chosen one.
        EXPECT_EQ(row.bytes, ReadFileBytes(DefaultDir() + "\\Readme.txt"));
        EXPECT_FALSE(FileExists(OtherDir() + "\\Readme.txt"));
        window.reset();
    }
}

TEST_F(SusiePluginPageOnWin98, UnwritableReadmeIsReportedByNameAndTheValuesAreStillSaved) {
    // The folder made in SetUp is still empty, so removing it succeeds and writing the note then
    // fails.
    RemoveDirectoryA(DefaultDir().c_str());  // the install's folder is gone
    UseDir(OtherDir());
    Open();
    // The error box names the full path of the note. The saved notice follows, and the values are
    // still written.
    EXPECT_TRUE(SaveWithOk({{DefaultDir() + "\\Readme.txt\nを書き込めませんでした。", "CVNSetup.exe", MB_OK | MB_ICONHAND, IDOK}}));
    EXPECT_FALSE(FileExists(DefaultDir() + "\\Readme.txt"));
    EXPECT_EQ(Sz(OtherDir()), Setting("SusiePluginDir"));
    EXPECT_EQ(Dword(1), Setting("SusiePreview"));
}

TEST_F(SusiePluginPageOnWin98, DefaultsListTheDefaultFolderAndLetGoOfTheOthers) {
    CopyPlugins(DefaultDir(), {"image.spi"});
    CopyPlugins(OtherDir(), {"archive.spi"});
    UseDir(OtherDir());
    StoreValue(HKEY_CURRENT_USER, kSettingsKey, "SusiePreview", Dword(0));
    Open();
    ChooseList(Page(), kList, 0);
    // Shows the other folder's plug-in is loaded before defaults, so its unloading afterwards is
    // meaningful.
    ASSERT_TRUE(IsLoaded(OtherDir() + "\\archive.spi"));
    CBoxResponder boxes{{"ドライブ・フォルダの（ダブル）クリックでメニュー起動にしました。\n右クリックからメニュー起動を"
                         "する方法も試してください。",
                         "Corvane", MB_OK | MB_ICONINFORMATION, IDOK}};
    window->ResetAllPages();
    EXPECT_EQ(DefaultDir(), TextOf(Page(), kDir));
    EXPECT_TRUE(IsCheckedBox(Page(), kPreview));
    EXPECT_EQ(std::vector<std::string>{"image.spi：　*.img　*.pic;*.pct"}, Lines());
    ExpectButtons(false);
    // Defaults switch back to the default folder and unload the plug-ins listed from the previous
    // one.
    EXPECT_FALSE(IsLoaded(OtherDir() + "\\archive.spi"));
}

TEST_F(SusiePluginPageOnWin98, PluginsAreFreedWhenThePageGoes) {
    CopyPlugins(DefaultDir(), {"image.spi", "archive.spi"});
    Open();
    ASSERT_TRUE(IsLoaded(DefaultDir() + "\\image.spi"));
    // Destroying the window must unload every plug-in. DeleteFileA succeeding shows no library
    // still holds its file.
    window.reset();
    for (const char* name : {"image.spi", "archive.spi"}) {
        EXPECT_FALSE(IsLoaded(DefaultDir() + "\\" + name)) << name;
        EXPECT_TRUE(DeleteFileA((DefaultDir() + "\\" + name).c_str())) << name;
    }
}

// Plug-ins are loaded for a page that is seen: not while the window opens on another tab, nor for
// the install-time defaults of a page never shown; the first showing lists them.
TEST_F(SusiePluginPageOnWin98, PluginsAreLoadedWhenThePageIsFirstShown) {
    CopyPlugins(DefaultDir(), {"image.spi"});
    StoreValue(HKEY_CURRENT_USER, kSettingsKey, "CurPage", Dword(kTabStartType));
    Open();
    EXPECT_FALSE(IsLoaded(DefaultDir() + "\\image.spi"));
    {
        CBoxResponder boxes{kStartTypeDefaultsNotice};
        window->ResetAllPages();
    }
    EXPECT_FALSE(IsLoaded(DefaultDir() + "\\image.spi"));
    // The first showing of the page loads and lists the plug-ins, with no line selected.
    window->Tabs().SelectPage(kTabSusiePlugin);
    EXPECT_EQ(std::vector<std::string>{"image.spi：　*.img　*.pic;*.pct"}, Lines());
    EXPECT_TRUE(IsLoaded(DefaultDir() + "\\image.spi"));
    ExpectButtons(false);
}

TEST_F(SusiePluginPageOnWin98, BrowserStartsAtTheShownFolderAndListsWhatIsChosen) {
    CopyPlugins(DefaultDir(), {"image.spi"});
    CopyPlugins(OtherDir(), {"archive.spi"});
    Open();
    EXPECT_EQ("例えば Susie のインストールディレクトリを指定してください", TooltipOf(Page(), kBrowse));
    // A named copy that the "another folder" lambda can capture by reference for the whole loop.
    std::string other = OtherDir();
    const struct {
        const char* name;
        std::function<void(HWND)> answer;
        std::string dir;
        std::vector<std::string> lines;
    } rows[] = {
        {"cancel", [](HWND b) { PostMessageA(b, WM_COMMAND, IDCANCEL, 0); }, DefaultDir(), {"image.spi：　*.img　*.pic;*.pct"}},
        {"OK as opened", [](HWND b) { PostMessageA(b, WM_COMMAND, IDOK, 0); }, DefaultDir(),
         {"image.spi：　*.img　*.pic;*.pct", "archive.spi：　*.arc"}},
        {"another folder",
         [&other](HWND b) {
             SendMessageA(b, BFFM_SETSELECTIONA, TRUE, reinterpret_cast<LPARAM>(other.c_str()));
             PostMessageA(b, WM_COMMAND, IDOK, 0);
         },
         OtherDir(), {"archive.spi：　*.arc"}},
    };
    // A plug-in put into the shown folder meanwhile shows only when the folder is listed again.
    CopyPlugins(DefaultDir(), {"archive.spi"});
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        std::string title;
        // Waits for the folder browser by its title, records the text of that browser control,
        // then answers as the row says.
        CDialogResponder browser("フォルダーの参照", [&](HWND b) {
            title = TextOf(b, 0x3742);
            row.answer(b);
        });
        Click(Page(), kBrowse);
        EXPECT_TRUE(browser.Answered());
        EXPECT_EQ("Susie Plug-in ディレクトリの指定", title);
        EXPECT_EQ(row.dir, TextOf(Page(), kDir));
        std::vector<std::string> lines = Lines();
        // Both sides are sorted, so the check does not depend on the order of listing within the
        // search.
        std::sort(lines.begin(), lines.end());
        std::vector<std::string> expected = row.lines;
        std::sort(expected.begin(), expected.end());
        EXPECT_EQ(expected, lines);
        // The default folder's image.spi stays loaded unless another folder was chosen.
        EXPECT_EQ(row.dir == OtherDir(), !IsLoaded(DefaultDir() + "\\image.spi")) << "the old folder's plug-ins go";
    }
}

TEST_F(SusiePluginPageOnWin98, FolderThatIsNotAFullPathIsNotSearched) {
    // Plug-ins are loaded only by full path, never relative to wherever the process happens to be.
    CopyPlugins(plugins.Path() + "\\spi", {"image.spi"});
    char previous[MAX_PATH] = "";
    GetCurrentDirectoryA(sizeof previous, previous);
    SetCurrentDirectoryA(plugins.Path().c_str());
    // A bare name and a dot-relative name: both are shown as stored, and neither is listed or
    // loaded.
    for (const char* dir : {"spi", ".\\spi"}) {
        SCOPED_TRACE(dir);
        UseDir(dir);
        Open();
        EXPECT_EQ(dir, TextOf(Page(), kDir));
        EXPECT_TRUE(Lines().empty());
        EXPECT_FALSE(IsLoaded(plugins.Path() + "\\spi\\image.spi"));
        window.reset();
    }
    // Restores the process's current folder for the tests that follow.
    SetCurrentDirectoryA(previous);
}

TEST(SusiePluginPageWithoutInstallOnWin98, DefaultFolderIsBelowTheRootOfTheCurrentDrive) {
    // No uninstall entry, so the page has no installation folder to start from.
    DeleteTree(HKEY_LOCAL_MACHINE, kEntry);
    DeleteTree(HKEY_CURRENT_USER, kSettingsKey);
    StoreValue(HKEY_CURRENT_USER, kSettingsKey, "Version", Sz("1.91"));
    {
        CSettingsWindow window(GetModuleHandleA(nullptr));
        HWND page = window.Tabs().Page(kTabSusiePlugin)->Window();
        EXPECT_EQ("\\for Susie Plugin", TextOf(page, kDir));
        EXPECT_EQ(0, SendDlgItemMessageA(page, kList, LB_GETCOUNT, 0, 0));
        // No installation, no folder of its own: no note is written anywhere, and no box says otherwise.
        CBoxResponder noBoxes;
        EXPECT_TRUE(window.Apply(false));
    }
    // The folder shown is saved as it stands.
    EXPECT_EQ(Sz("\\for Susie Plugin"), ReadValue(HKEY_CURRENT_USER, kSettingsKey, "SusiePluginDir"));
    EXPECT_FALSE(FileExists("\\for Susie Plugin\\Readme.txt"));
    // No fixture, so the settings key seeded above is removed here.
    DeleteTree(HKEY_CURRENT_USER, kSettingsKey);
}

}  // namespace
