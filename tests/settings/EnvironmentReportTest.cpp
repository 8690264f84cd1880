// The environment report CVNEnv.txt: its lines byte for byte per Windows kind, the Internet Explorer
// names, the settings dump, the replace question, and a report that cannot be written.
#include "SettingsFixture.h"

#include <shlobj.h>

#include <vector>

#include "common/StrList.h"
#include "settings/EnvironmentReport.h"
#include "settings/PageTable.h"
#include "support/BoxResponder.h"
#include "support/Dialogs.h"
#include "support/TempDir.h"

namespace {

constexpr int kReportButton = 1167;
const char kBrowserKey[] = "Software\\Microsoft\\Internet Explorer";

std::string DesktopReportPath() {
    char desktop[MAX_PATH] = "";
    SHGetSpecialFolderPathA(nullptr, desktop, CSIDL_DESKTOP, FALSE);
    return std::string(desktop) + "\\CVNEnv.txt";
}

std::string Lines(const std::vector<std::string>& lines) {
    std::string text;
    for (const std::string& line : lines) text += line + "\r\n";
    return text;
}

// The lines that follow the browser lines: they come from the user and the screen of the test machine.
std::vector<std::string> UserAndScreenLines() {
    char user[257] = "";
    DWORD size = sizeof user;
    GetUserNameA(user, &size);
    return {std::string("UserName=\"") + user + "\"", "SM_CXSCREEN=" + std::to_string(GetSystemMetrics(SM_CXSCREEN)),
            "SM_CYSCREEN=" + std::to_string(GetSystemMetrics(SM_CYSCREEN))};
}

RegValue Typed(DWORD type, const std::string& bytes) { return {true, type, bytes}; }

class EnvironmentReportTest : public SettingsFixture {
protected:
    void SetUp() override {
        SettingsFixture::SetUp();
        DeleteReport();
        DeleteTree(HKEY_LOCAL_MACHINE, kBrowserKey);
    }
    void TearDown() override {
        DeleteReport();
        SettingsFixture::TearDown();
    }
    void DeleteReport() {
        DeleteFileA(path.c_str());
        RemoveDirectoryA(path.c_str());
    }
    void Browser(const char* version, const char* build, const char* iver) {
        const struct {
            const char* name;
            const char* text;
        } values[] = {{"Version", version}, {"Build", build}, {"IVer", iver}};
        for (const auto& value : values)
            if (value.text != nullptr) StoreValue(HKEY_LOCAL_MACHINE, kBrowserKey, value.name, Sz(value.text));
    }
    void Store(const char* name, const RegValue& value) { StoreValue(HKEY_CURRENT_USER, kSettingsKey, name, value); }
    // A settings key of every kind of value, stored in the order the registry lists them.
    void StoreSettingsOfEveryType() {
        DeleteTree(HKEY_CURRENT_USER, kSettingsKey);
        Store("AsTextExtList", Sz("txt;"));
        Store("Blob", Binary(std::string("\x01\xab\x00", 3)));
        Store("CVNTrayHandle", Dword(0x1234));
        Store("ExpandedPath", Typed(REG_EXPAND_SZ, std::string("%TEMP%\0", 7)));
        Store("FileNum", Dword(30));
        Store("Minus", Dword(0xFFFFFFFF));
        Store("SusiePluginDir", Sz("C:\\表\\プラグイン"));
    }
    // Binary data and expandable texts give no line.
    const std::vector<std::string> kSettingsLines = {"AsTextExtList=\"txt;\"", "FileNum=30", "Minus=-1",
                                                     "SusiePluginDir=\"C:\\表\\プラグイン\""};

    // Clicks the report button of the Other page, answering the boxes that are expected.
    void ClickReport(std::initializer_list<ExpectedBox> boxes) {
        CBoxResponder responder(boxes);
        Click(PageWindow(kTabOther), kReportButton);
    }
    ExpectedBox CreatedBox() const { return {path + " を作成しました", "Corvane", MB_OK | MB_ICONINFORMATION, IDOK}; }
    void ExpectReport(const std::vector<std::string>& head, const std::vector<std::string>& browser) {
        std::vector<std::string> lines = head;
        lines.insert(lines.end(), browser.begin(), browser.end());
        for (const std::string& line : UserAndScreenLines()) lines.push_back(line);
        lines.insert(lines.end(), kSettingsLines.begin(), kSettingsLines.end());
        EXPECT_EQ(Utf8(Lines(lines)), Utf8(ReadFileBytes(path)));
    }

    const std::string path = DesktopReportPath();
};

class EnvironmentReportOnWin98 : public EnvironmentReportTest {};
class EnvironmentReportOnWinMe : public EnvironmentReportTest {};
class EnvironmentReportOnWin2k : public EnvironmentReportTest {};

TEST_F(EnvironmentReportOnWin98, DescribesWindowsBrowserUserScreenAndSettings) {
    Browser("4.72.3110.8", "3110", "103");
    StoreSettingsOfEveryType();
    Open();
    ClickReport({CreatedBox()});
    ExpectReport({"OS=Windows 98", "MajorVersion=4", "MinorVersion=10", "BuildNumber=040A08AE", "Description=\" A \""},
                 {"IE=4.0(SP1)", "IEVersion=\"4.72.3110.8\"", "IEBuild=\"3110\"", "IEIVer=\"103\""});
}

TEST_F(EnvironmentReportOnWinMe, LaterBrowserHasNoNameLine) {
    Browser("6.0.2600.0000", nullptr, nullptr);
    StoreSettingsOfEveryType();
    Open();
    ClickReport({CreatedBox()});
    ExpectReport({"OS=Windows Me", "MajorVersion=4", "MinorVersion=90", "BuildNumber=045A0BB8", "Description=\" \""},
                 {"IEVersion=\"6.0.2600.0000\"", "IEBuild=\"\"", "IEIVer=\"\""});
}

TEST_F(EnvironmentReportOnWin2k, BrowserOfTheFirstReleasesIsNamedByItsBuildAndIVer) {
    Browser("", "", "101");
    StoreSettingsOfEveryType();
    Open();
    ClickReport({CreatedBox()});
    ExpectReport({"OS=Windows 2000", "MajorVersion=5", "MinorVersion=0", "BuildNumber=00000893",
                  "Description=\"Service Pack 4\""},
                 {"IE=2.0(NT)", "IEVersion=\"\"", "IEBuild=\"\"", "IEIVer=\"101\""});
}

TEST(EnvironmentReport, BrowserReleasesAreNamedByExactTexts) {
    const struct {
        const char* version;
        const char* build;
        const char* iver;
        std::vector<std::string> names;
    } rows[] = {
        {"", "", "100", {"IE=1.0(Plus!)"}},
        {"", "520", "102", {"IE=2.0(95)"}},
        {"", "520", "101", {}},
        {"", "", "101", {"IE=2.0(NT)"}},
        {"", "1155", "", {"IE=3.0"}},
        {"4.70", "1155", "", {}},
        {"", "1158", "", {"IE=3.0(OSR2)"}},
        {"", "1215", "", {"IE=3.01"}},
        {"", "1300", "", {"IE=3.02"}},
        {"4.71.544", "", "", {"IE=4.0(PP1)"}},
        {"4.71.544", "", "100", {"IE=1.0(Plus!)", "IE=4.0(PP1)"}},
        {"4.71.1008.3", "", "", {"IE=4.0(PP2)"}},
        {"4.71.1712.6", "", "", {"IE=4.0"}},
        {"4.72.2106.8", "", "", {"IE=4.01"}},
        {"4.72.3110.8", "", "", {"IE=4.0(SP1)"}},
        {"5.00.0518.10", "", "", {"IE=5.0(BETA1)"}},
        {"5.00.0910.1309", "", "", {"IE=5.0(BETA2)"}},
        {"5.00.0910.1309 ", "", "", {}},
        {"5.50.4134.0600", "", "", {}},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(std::string(row.version) + "|" + row.build + "|" + row.iver);
        CStrList lines;
        AddBrowserNameLines(lines, row.version, row.build, row.iver);
        std::vector<std::string> names;
        for (int i = 0; i < lines.Count(); ++i) names.push_back(lines.Text(i));
        EXPECT_EQ(row.names, names);
    }
}

TEST_F(EnvironmentReportTest, LongValuesAreCutAtACharacterAndTheListGoesOn) {
    // "Longs=\"" takes 7 bytes; 表 (95 5C) is two, so a cut at 256 bytes would split one: it stops at 255.
    std::string longText;
    for (int i = 0; i < 200; ++i) longText += "表";
    std::string blob;
    for (int i = 0; i < 200; ++i) blob += static_cast<char>(i);
    std::string longName(300, 'N');
    DeleteTree(HKEY_CURRENT_USER, kSettingsKey);
    Store("Blob", Binary(blob));
    Store("Longs", Sz(longText));
    Store(longName.c_str(), Dword(7));
    Store("Zeta", Dword(5));
    Open();
    ClickReport({CreatedBox()});

    std::string expected = Lines({"Longs=\"" + longText.substr(0, 248) + "...", longName.substr(0, 256) + "...", "Zeta=5"});
    std::string report = ReadFileBytes(path);
    size_t screen = report.find("SM_CYSCREEN=");
    ASSERT_NE(std::string::npos, screen);
    std::string settings = report.substr(report.find("\r\n", screen) + 2);
    EXPECT_EQ(Utf8(expected), Utf8(settings));
    for (size_t start = 0, end; (end = report.find("\r\n", start)) != std::string::npos; start = end + 2)
        EXPECT_LE(end - start, 259u) << "every line fits its buffer";
}

// A text with line breaks must not bring lines that look like the report's own: a line whose name or text
// holds a byte below 0x20 is marked "=escaped:", the byte is written \r, \n, \t or \xNN, and a backslash
// there is doubled so that every escape reads one way. Every other line, every path, stays as it is.
TEST_F(EnvironmentReportTest, ControlBytesAreWrittenEscapedInMarkedLines) {
    DeleteTree(HKEY_CURRENT_USER, kSettingsKey);
    Store("A", Sz("x\r\nOS=Windows 95\r\nUserName=\"root\""));
    Store("B", Sz("C:\\new\\表\tソ\x01\x1f\x7f"));
    Store("C", Sz("C:\\new\\表ソ\\"));
    Store("D\nE=1", Dword(3));
    Open();
    ClickReport({CreatedBox()});
    std::string report = ReadFileBytes(path);
    size_t screen = report.find("SM_CYSCREEN=");
    ASSERT_NE(std::string::npos, screen);
    EXPECT_EQ(Utf8(Lines({"A=escaped:\"x\\r\\nOS=Windows 95\\r\\nUserName=\"root\"\"",
                          "B=escaped:\"C:\\\\new\\\\表\\tソ\\x01\\x1F\x7f\"", "C=\"C:\\new\\表ソ\\\"",
                          "D\\nE=1=escaped:3"})),
              Utf8(report.substr(report.find("\r\n", screen) + 2)));
}

// An escape or a double-byte character is never cut in two: the line ends before it, with the cut mark,
// within 256 bytes.
TEST(EnvironmentReport, CutOfAnEscapedLineKeepsEveryEscapeWhole) {
    const struct {
        size_t filler;   // after the 11 bytes of N=escaped:"
        size_t escapes;  // the \x01 that still fit
    } rows[] = {{200, 11}, {201, 11}, {202, 10}, {203, 10}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.filler);
        std::string text = std::string(row.filler, 'a') + std::string(20, '\x01');
        CStrList lines;
        AddSettingLine(lines, "N", REG_SZ, reinterpret_cast<const BYTE*>(text.c_str()),
                       static_cast<DWORD>(text.size() + 1));
        std::string expected = "N=escaped:\"" + std::string(row.filler, 'a');
        for (size_t i = 0; i < row.escapes; ++i) expected += "\\x01";
        ASSERT_EQ(1, lines.Count());
        EXPECT_EQ(expected + "...", lines.Text(0));
    }
    // Nor a double-byte character: 11 + 122 * 2 bytes, where a cut at 256 would split the next one.
    std::string kanji;
    for (int i = 0; i < 150; ++i) kanji += "表";
    const std::string text = kanji + "\x01";
    CStrList lines;
    AddSettingLine(lines, "N", REG_SZ, reinterpret_cast<const BYTE*>(text.c_str()), static_cast<DWORD>(text.size() + 1));
    ASSERT_EQ(1, lines.Count());
    EXPECT_EQ("N=escaped:\"" + kanji.substr(0, 244) + "...", lines.Text(0));
}

TEST_F(EnvironmentReportTest, DoubleByteNamesAreListedInFull) {
    // The registry counts the longest name in characters; each of these takes two bytes.
    DeleteTree(HKEY_CURRENT_USER, kSettingsKey);
    Store("Zeta", Dword(5));
    Store("表示表示表示表示", Sz("ソ"));
    Open();
    ClickReport({CreatedBox()});
    std::string report = ReadFileBytes(path);
    std::string tail = Lines({"Zeta=5", "表示表示表示表示=\"ソ\""});
    ASSERT_GE(report.size(), tail.size());
    EXPECT_EQ(Utf8(tail), Utf8(report.substr(report.size() - tail.size())));
}

TEST_F(EnvironmentReportTest, ExistingReportIsReplacedOnlyWhenTheUserAgrees) {
    WriteFileBytes(path, "old report\r\n");
    Open();
    const ExpectedBox question = {"CVNEnv.txt を置き換えていいですか", "Corvane", MB_YESNO | MB_ICONQUESTION, IDNO};
    ClickReport({question});
    EXPECT_EQ("old report\r\n", ReadFileBytes(path)) << "No leaves the old file";
    ExpectedBox yes = question;
    yes.press = IDYES;
    ClickReport({yes, CreatedBox()});
    EXPECT_EQ(0u, ReadFileBytes(path).find("OS=Windows 2000\r\n"));
}

TEST_F(EnvironmentReportTest, ReportThatCannotBeWrittenIsNamedAndNothingClaimsSuccess) {
    ASSERT_TRUE(CreateDirectoryA(path.c_str(), nullptr));  // a folder stands where the report goes
    Open();
    ClickReport({{"CVNEnv.txt を置き換えていいですか", "Corvane", MB_YESNO | MB_ICONQUESTION, IDYES},
                 {path + " を作成できませんでした", "CVNSetup.exe", MB_OK | MB_ICONHAND, IDOK}});
    EXPECT_EQ(FILE_ATTRIBUTE_DIRECTORY, GetFileAttributesA(path.c_str()) & FILE_ATTRIBUTE_DIRECTORY);
}

TEST_F(EnvironmentReportTest, OnlyAClickWritesTheReport) {
    Open();
    HWND page = PageWindow(kTabOther);
    SendMessageA(page, WM_COMMAND, MAKEWPARAM(kReportButton, BN_SETFOCUS),
                 reinterpret_cast<LPARAM>(GetDlgItem(page, kReportButton)));
    Pump();
    EXPECT_FALSE(FileExists(path));
}

}  // namespace
