// Shortcut files as three readers see them: the shell's link object, the file format read byte by byte,
// and lnkinfo (liblnk), an independent Linux parser.
#include <gtest/gtest.h>

#include <windows.h>
#include <shlobj.h>

#include <algorithm>
#include <cstring>
#include <string>

#include "common/Handles.h"
#include "product/Shortcut.h"
#include "support/BoxResponder.h"
#include "support/Links.h"
#include "support/TempDir.h"

namespace {

// The link folder and the installation folder carry kanji whose second byte is a backslash (ソ, 表).
class Shortcut : public testing::Test {
protected:
    // Runs after the members are built, so m_links and m_install already name paths inside m_temp
    // when the two folders are created.
    void SetUp() override {
        CreateDirectoryA(m_links.c_str(), nullptr);
        CreateDirectoryA(m_install.c_str(), nullptr);
    }
    // Declared before both paths, so it is constructed first; m_links and m_install call its File
    // in their own initializers.
    CTempDir m_temp;
    const std::string m_links = m_temp.File("デスクトップ 表ソ");
    const std::string m_install = m_temp.File("Corvane ソフト表");
};

TEST_F(Shortcut, EachShortcutOpensItsTargetInTheInstallationFolder) {
    const std::string myDocuments = "C:\\Documents and Settings\\表 ソ\\My Documents";
    const struct {
        const char* link;
        const char* target;
        std::string arguments;
        bool ask;
    } rows[] = {
        {"CVNTray.lnk", "CVNTray.exe", "", false},
        {"My Documents.lnk", "CVNMain.exe", myDocuments, true},  // unquoted, with its blanks
        {"Drive List.lnk", "CVNMain.exe", "", true},
        {"ドライブ一覧 ソ.lnk", "CVNMain.exe", "", true},
    };
    for (const auto& row : rows) {
        // Both paths join a fixture folder and a file name with a backslash, so every row's link
        // and target pass through the kanji whose second byte is a backslash.
        const std::string link = m_links + "\\" + row.link, target = m_install + "\\" + row.target;
        CBoxResponder noBoxes;
        MakeShortcut(link.c_str(), m_install.c_str(), target.c_str(), row.arguments.c_str(), row.ask);
        ExpectLink(m_temp, link, {target, m_install, row.arguments});
    }
}

TEST_F(Shortcut, AnExistingShortcutIsReplacedOnlyAfterTheUsersYes) {
    const std::string link = m_links + "\\Drive List.lnk", oldDir = m_temp.File("old");
    const std::string oldTarget = oldDir + "\\CVNMain.exe", newTarget = m_install + "\\CVNMain.exe";
    // IDNO runs first. Each round begins by writing the old shortcut with ask false, so the Yes
    // round starts from the same file as the No round.
    for (int answer : {IDNO, IDYES}) {
        SCOPED_TRACE(answer == IDYES ? "Yes" : "No");
        MakeShortcut(link.c_str(), oldDir.c_str(), oldTarget.c_str(), "", false);
        // Taken before the asking call, so the No answer can be checked against the exact earlier
        // file.
        const std::string oldBytes = ReadFileBytes(link);
        CBoxResponder boxes{{link + " を置き換えますか", "Corvane", MB_YESNO | MB_ICONQUESTION, answer}};
        MakeShortcut(link.c_str(), m_install.c_str(), newTarget.c_str(), "", true);
        if (answer == IDNO) {
            EXPECT_EQ(oldBytes, ReadFileBytes(link)) << "kept byte for byte";
        } else {
            ExpectLink(m_temp, link, {newTarget, m_install, ""});
        }
    }
}

TEST_F(Shortcut, TheTrayShortcutIsReplacedWithoutAQuestion) {
    const std::string link = m_links + "\\CVNTray.lnk", target = m_install + "\\CVNTray.exe";
    // The old file holds plain bytes and is not a shortcut. With ask false and no box expected, it
    // is overwritten whatever it contains.
    WriteFileBytes(link, "an older shortcut");
    CBoxResponder noBoxes;
    MakeShortcut(link.c_str(), m_install.c_str(), target.c_str(), "", false);
    ExpectLink(m_temp, link, {target, m_install, ""});
}

}  // namespace
