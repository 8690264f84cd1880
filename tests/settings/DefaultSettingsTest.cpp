// The install's seed without windows writes what the unshown settings window writes after its install-
// time defaults: the same values with the same types and bytes in the same order, the same shell
// registration, the same note in the plug-in folder and the same notice, on every Windows kind, whatever
// the key held before.
#include <string>

#include "PageValues.h"
#include "SettingsFixture.h"
#include "common/Text.h"
#include "product/InstallContext.h"
#include "product/ProductNames.h"
#include "support/TempDir.h"

namespace {

// Every value of a key in the order the registry lists them, then its subkeys' the same way.
std::string DumpKey(HKEY root, const std::string& path) {
    HKEY key = nullptr;
    if (RegOpenKeyExA(root, path.c_str(), 0, KEY_READ, &key) != ERROR_SUCCESS) return "[" + path + "] missing\n";
    std::string dump = "[" + path + "]\n";
    for (DWORD i = 0;; ++i) {
        char name[512];
        BYTE data[2048];
        DWORD nameSize = sizeof name, dataSize = sizeof data, type = 0;
        if (RegEnumValueA(key, i, name, &nameSize, nullptr, &type, data, &dataSize) != ERROR_SUCCESS) break;
        dump += std::string(name, nameSize) + " type " + std::to_string(type) + " = ";
        for (DWORD b = 0; b < dataSize; ++b) {
            char hex[4];
            FormatText(hex, sizeof hex, "%02x", data[b]);
            dump += hex;
        }
        dump += "\n";
    }
    for (DWORD i = 0;; ++i) {
        char name[512];
        DWORD nameSize = sizeof name;
        if (RegEnumKeyExA(key, i, name, &nameSize, nullptr, nullptr, nullptr, nullptr) != ERROR_SUCCESS) break;
        dump += DumpKey(root, path + "\\" + name);
    }
    RegCloseKey(key);
    return dump;
}

// What a seed leaves: the settings, the verbs of drives and folders, the plug-in folder's note.
std::string Outcome(const CTempDir& installDir) {
    std::string outcome = DumpKey(HKEY_CURRENT_USER, kSettingsKey);
    for (const char* shell : {"Directory\\shell", "Drive\\shell"}) {
        outcome += DumpKey(HKEY_CLASSES_ROOT, shell);
        outcome += DumpKey(HKEY_CURRENT_USER, std::string("Software\\Classes\\") + shell);
    }
    return outcome + "Readme.txt: " + ReadFileBytes(installDir.File("for Susie Plugin\\Readme.txt")) + "\n";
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
            const std::string byWindow = Outcome(installDir);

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
