// The install's seed without windows writes what the unshown settings window writes after its install-
// time defaults: the same values with the same types and bytes, the same shell registration, the same
// note in the plug-in folder and the same notice, on every Windows kind, whatever the key held before.
#include <set>
#include <string>

#include "PageValues.h"
#include "SettingsFixture.h"
#include "product/InstallContext.h"
#include "product/ProductNames.h"
#include "support/MachineSnapshot.h"
#include "support/TempDir.h"

namespace {

// What a seed leaves: the settings, the verbs of drives and folders, the plug-in folder's note.
std::set<std::string> Outcome(const CTempDir& installDir) {
    std::set<std::string> outcome = KeySnapshot(HKEY_CURRENT_USER, "HKCU", kSettingsKey);
    for (const char* shell : {"Directory\\shell", "Drive\\shell"}) {
        for (const auto& lines : {KeySnapshot(HKEY_CLASSES_ROOT, "HKCR", shell),
                                  KeySnapshot(HKEY_CURRENT_USER, "HKCU", std::string("Software\\Classes\\") + shell)})
            outcome.insert(lines.begin(), lines.end());
    }
    outcome.insert("Readme.txt " + ReadFileBytes(installDir.File("for Susie Plugin\\Readme.txt")));
    return outcome;
}

class DefaultSettings : public SettingsFixture {
protected:
    // The key as the install finds it, the installation's folder named in the uninstall entry.
    void Prepare(const ValueList& stored) {
        DeleteTree(HKEY_CURRENT_USER, kSettingsKey);
        StoreValue(HKEY_CURRENT_USER, kSettingsKey, "Version", Sz("1.91"));
        StoreSettings(stored);
        ResetShellClasses();
        DeleteFileA(installDir.File("for Susie Plugin\\Readme.txt").c_str());
        CreateDirectoryA(installDir.File("for Susie Plugin").c_str(), nullptr);
        for (HKEY root : {HKEY_LOCAL_MACHINE, HKEY_CURRENT_USER})
            StoreValue(root, kUninstallKeyPath, "InstallDir", Sz(installDir.Path()));
    }
    void TearDown() override {
        for (HKEY root : {HKEY_LOCAL_MACHINE, HKEY_CURRENT_USER}) DeleteTree(root, kUninstallKeyPath);
        SettingsFixture::TearDown();
    }
    void ExpectBothSeedsAlike() {
        const ValueList kStoredBefore[] = {
            {},
            // Values the user had, of other types and out of range: the defaults replace them all.
            {{"DispRange", Dword(7)}, {"Drive", Sz("zz")}, {"CtrlA", Sz("notepad.exe")}, {"OpenKey", Sz("F12")},
             {"FileNum", Dword(70000)}, {"ImageMaxWidth", Dword(1234567890)}, {"AsTextExtList", Sz("doc;")},
             {"SusiePluginDir", Sz("C:\\spi")}, {"Filer1", Binary("x")}, {"StartType", Dword(9)}},
        };
        for (const ValueList& stored : kStoredBefore) {
            Prepare(stored);
            {
                window = std::make_unique<CSettingsWindow>(GetModuleHandleA(nullptr));
                ASSERT_TRUE(window->IsReady());
                ASSERT_TRUE(SeedLikeTheInstall(*window, installDir));
                window.reset();
            }
            const std::set<std::string> byWindow = Outcome(installDir);

            Prepare(stored);
            {
                CBoxResponder boxes{kStartTypeDefaultsNotice};
                ASSERT_TRUE(WriteDefaultSettings());
                EXPECT_EQ(1u, boxes.Shown().size());
            }
            EXPECT_EQ(byWindow, Outcome(installDir)) << stored.size() << " values stored before";
        }
    }

    CTempDir installDir;
};

class DefaultSettingsOnWin95 : public DefaultSettings {};
class DefaultSettingsOnWin98 : public DefaultSettings {};
class DefaultSettingsOnNt4 : public DefaultSettings {};
class DefaultSettingsOnWin2k : public DefaultSettings {};

TEST_F(DefaultSettingsOnWin95, AreWrittenAsTheUnshownWindowWritesThem) { ExpectBothSeedsAlike(); }
TEST_F(DefaultSettingsOnWin98, AreWrittenAsTheUnshownWindowWritesThem) { ExpectBothSeedsAlike(); }
TEST_F(DefaultSettingsOnNt4, AreWrittenAsTheUnshownWindowWritesThem) { ExpectBothSeedsAlike(); }
TEST_F(DefaultSettingsOnWin2k, AreWrittenAsTheUnshownWindowWritesThem) { ExpectBothSeedsAlike(); }

}  // namespace
