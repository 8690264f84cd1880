// What an install leaves on the machine, laid down for the uninstall tests with the install's own pieces
// (shell registration, shortcuts), and the journeys through the setup program's boxes seen from outside.
#pragma once
#include <windows.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "product/InstallContext.h"
#include "support/Process.h"
#include "support/Registry.h"
#include "support/TempDir.h"

extern const char kSettingsKey[];   // Software\Velden\Corvane under HKEY_CURRENT_USER
extern const char kUninstallKey[];  // the uninstall entry under the machine root of the Windows kind
extern const char kClsidKey[];      // CLSID\{...} of the shell extension

// Parts of an install to leave out, for the journeys that start from a partial or older state.
struct InstallParts {
    bool common = true;       // program files, uninstall entry, shell registration
    bool user = true;         // list files, settings, shortcuts
    bool myDocuments = true;  // the two desktop shortcuts the install window offers
    bool driveList = true;
};

// Everything an install into folder leaves behind; the destructor removes whatever the test left of it
// and gives back the next start's pending work (WinInit.ini, the system's delayed moves) as it was.
class CInstalledProduct {
public:
    explicit CInstalledProduct(const std::string& folderName = "Corvane Install", InstallParts parts = {});
    ~CInstalledProduct();
    CInstalledProduct(const CInstalledProduct&) = delete;
    CInstalledProduct& operator=(const CInstalledProduct&) = delete;

    const CInstallContext& Context() const { return m_context; }
    const std::string& Dir() const { return m_dir; }
    std::string File(const std::string& name) const { return m_dir + "\\" + name; }
    std::string Record(const char* name) const { return std::string(m_context.recordDir) + "\\" + name; }
    std::string Desktop(const char* name) const { return std::string(m_context.desktopDir) + "\\" + name; }
    std::string Startup(const char* name) const { return std::string(m_context.startupDir) + "\\" + name; }
    std::string WinInit() const { return std::string(m_context.windowsDir) + "\\WinInit.ini"; }
    std::string WinInitBackup() const { return std::string(m_context.windowsDir) + "\\wininit.bak"; }
    HKEY Classes() const;  // where the extension is registered: HKCR, or the user's classes on Windows 2000

    // The product's 22 files, as the install copies them.
    static const std::vector<std::string>& ProductFiles();

    // Checks of what a user or the shell would find, each stated for every item it covers.
    void ExpectProgramFiles(bool present) const;
    void ExpectShellRegistration(bool present) const;
    void ExpectUninstallEntry(bool present) const;
    void ExpectUserPart(bool listsPresent, bool settingsPresent, bool shortcutsPresent) const;
    void ExpectEverythingInstalled() const;

    // Starts the tray program from the installation, as the install does at its end.
    void StartTray();
    bool TrayRunning() const;

private:
    CTempDir m_temp;
    CInstallContext m_context;
    std::string m_dir;
    std::unique_ptr<CProcess> m_tray;
    bool m_winInitExisted;
    std::string m_winInit;
    bool m_backupExisted;
    std::string m_backup;
    RegValue m_pendingMoves;
};

// One message box of a journey: what it says, its buttons, the answer, and where the progress bar
// stands behind it (-1 when no progress window is up yet).
struct JourneyBox {
    std::string text;
    std::string title;
    std::string buttons;
    int press;
    int progress = -1;
    bool secondIsDefault = false;
    std::function<void()> whileShown = nullptr;
};

// Answers the boxes of the setup process in order, then expects it to end with exit code 0 and no
// further box. progressTitle names the progress window the positions are read from.
void AnswerJourney(CProcess& setup, const std::vector<JourneyBox>& boxes, const std::string& progressTitle = "");
// The same for a process found by its box (one that another program started).
void AnswerJourneyOfAnyProcess(const char* exeName, const std::vector<JourneyBox>& boxes,
                               const std::string& progressTitle = "");

// The delayed moves as the system keeps them: pairs of source and destination, "" for a deletion.
std::vector<std::string> PendingMoves();

// The texts of the uninstall and the full uninstall, as the user reads them.
extern const char kUninstallTitle[];      // the progress window's title when the machine's part goes too
extern const char kUserUninstallTitle[];  // and when only this user's part goes
extern const char kOthersQuestion[];
extern const char kListsQuestion[];
extern const char kRestartQuestion[];
std::string ShortcutQuestion(const std::string& path);

// The boxes of the uninstall, with where the progress bar stands behind each.
JourneyBox Others(int press);  // Yes No Cancel, No the default
JourneyBox Lists(int press, int progress, std::function<void()> whileShown = nullptr);
JourneyBox Shortcut(const std::string& path, int press, std::function<void()> whileShown = nullptr);
JourneyBox RestartQuestion(int press);
// Windows 2000 asks before the files that other users may share.
JourneyBox SharedFiles(const std::string& installDir, int press, std::function<void()> whileShown = nullptr);
JourneyBox Refusal(const std::string& text);

// What a user or the shell finds of an installation, whoever made it; each stated for every item it covers.
void ExpectProgramFiles(const std::string& dir, bool present);
void ExpectShellKeys(HKEY classes, bool present);
void ExpectEntryKey(HKEY machineRoot, const std::string& dir, bool present);
void ExpectUserPart(const CInstallContext& context, bool listsPresent, bool settingsPresent, bool shortcutsPresent);
