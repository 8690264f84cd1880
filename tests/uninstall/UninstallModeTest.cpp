// The mode "uninstall" as a user meets it: started from the uninstall entry, answering every box, on each
// Windows kind; what is left afterwards in the registry and on disk.
#include <gtest/gtest.h>

#include "support/BoxResponder.h"
#include "uninstall/InstalledProduct.h"

namespace {

const char kUninstallTitle[] = "アンインストール";
const char kUserUninstallTitle[] = "ユーザ追加アンインストール";

JourneyBox Others(int press) { return {kOthersQuestion, "Corvane", "Yes No Cancel", press, -1, true}; }
JourneyBox Lists(int press, int progress, std::function<void()> whileShown = nullptr) {
    return {kListsQuestion, "Corvane", "Yes No", press, progress, false, whileShown};
}
JourneyBox Shortcut(const std::string& path, int press, std::function<void()> whileShown = nullptr) {
    return {ShortcutQuestion(path), "Corvane", "Yes No", press, 80, false, whileShown};
}
JourneyBox RestartQuestion(int press) { return {kRestartQuestion, "Corvane", "Yes No", press, 90}; }
JourneyBox Refusal(const std::string& text) { return {text, "CVNSetup.exe", "OK", IDOK}; }

// The uninstall as the entry starts it: the installed CVNSetup.exe, which is therefore in use.
std::unique_ptr<CProcess> StartFromEntry(const CInstalledProduct& product) {
    return std::make_unique<CProcess>(product.File("CVNSetup.exe"), "uninstall", product.Dir());
}

void ExpectEverythingInstalled(const CInstalledProduct& product) {
    product.ExpectProgramFiles(true);
    product.ExpectShellRegistration(true);
    product.ExpectUninstallEntry(true);
    product.ExpectUserPart(true, true, true);
}

TEST(UninstallOnWin98, AnsweredNoRemovesEverythingAndTheRunningSetupGoesAtTheRestart) {
    CInstalledProduct product;
    const std::string setupPath = product.File("CVNSetup.exe");
    const std::string shortSetup = ShortPath(setupPath);
    auto setup = StartFromEntry(product);
    AnswerJourney(*setup,
                  {Others(IDNO),
                   Lists(IDYES, 60,
                         [&] {
                             product.ExpectShellRegistration(false);
                             product.ExpectUninstallEntry(false);
                             for (const std::string& name : CInstalledProduct::ProductFiles())
                                 EXPECT_EQ(name == "CVNSetup.exe", FileExists(product.File(name))) << name;
                             EXPECT_EQ("[Rename]\r\nNUL=" + shortSetup + "\r\n", ReadFileBytes(product.WinInit()));
                         }),
                   Shortcut(product.Desktop("My Documents.lnk"), IDYES,
                            [&] {
                                EXPECT_FALSE(FileExists(product.Record("CVNRecent.lst")));
                                EXPECT_FALSE(FileExists(product.Record("CVNFavorites.lst")));
                                EXPECT_FALSE(KeyExists(HKEY_CURRENT_USER, kSettingsKey));
                                EXPECT_FALSE(FileExists(product.Startup("CVNTray.lnk"))) << "gone without a question";
                            }),
                   Shortcut(product.Desktop("Drive List.lnk"), IDYES), RestartQuestion(IDNO)},
                  kUninstallTitle);
    product.ExpectUserPart(false, false, false);
    EXPECT_TRUE(FileExists(setupPath)) << "in use until the end of the uninstall";
    Restart();
    product.ExpectProgramFiles(false);
}

TEST(UninstallOnWin98, AnsweredYesRemovesOnlyWhatBelongsToThisUser) {
    CInstalledProduct product;
    auto setup = StartFromEntry(product);
    AnswerJourney(*setup,
                  {Others(IDYES), Lists(IDYES, 0), Shortcut(product.Desktop("My Documents.lnk"), IDYES),
                   Shortcut(product.Desktop("Drive List.lnk"), IDYES)},
                  kUserUninstallTitle);
    product.ExpectProgramFiles(true);
    product.ExpectShellRegistration(true);
    product.ExpectUninstallEntry(true);
    product.ExpectUserPart(false, false, false);
    EXPECT_FALSE(FileExists(product.WinInit())) << "nothing waits for a restart";
}

TEST(UninstallOnWin2k, AnsweredYesRemovesTheUsersRegistrationAndAsksBeforeTheSharedFiles) {
    // The folder's name holds a kanji whose second byte is a backslash.
    CInstalledProduct product("Corvane ソフト 表示");
    auto setup = StartFromEntry(product);
    AnswerJourney(*setup,
                  {Others(IDYES),
                   {product.Dir() + " のファイルを削除していいですか\n（他のユーザと共有の場合は削除してはいけません）",
                    "Corvane", "Yes No", IDNO, 20, false, [&] { product.ExpectShellRegistration(false); }},
                   Lists(IDNO, 60, [&] { product.ExpectUninstallEntry(false); }),
                   Shortcut(product.Desktop("My Documents.lnk"), IDNO),
                   Shortcut(product.Desktop("Drive List.lnk"), IDYES)},
                  kUninstallTitle);
    product.ExpectProgramFiles(true);
    EXPECT_TRUE(PendingMoves().empty());
    EXPECT_TRUE(FileExists(product.Record("CVNRecent.lst")));
    EXPECT_TRUE(FileExists(product.Record("CVNFavorites.lst")));
    EXPECT_FALSE(KeyExists(HKEY_CURRENT_USER, kSettingsKey));
    EXPECT_FALSE(FileExists(product.Startup("CVNTray.lnk")));
    EXPECT_TRUE(FileExists(product.Desktop("My Documents.lnk")));
    EXPECT_FALSE(FileExists(product.Desktop("Drive List.lnk")));
}

}  // namespace
