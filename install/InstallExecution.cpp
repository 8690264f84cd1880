// The install run: common part, user part, then restart or tray start.
#include "install/InstallExecution.h"

#include <windows.h>
#include <shellapi.h>

#include <string>

#include "common/ErrorReport.h"
#include "common/Handles.h"
#include "common/MessageBoxes.h"
#include "common/Path.h"
#include "common/Ole.h"
#include "common/RegistryKey.h"
#include "common/Shell.h"
#include "common/StrList.h"
#include "common/Text.h"
#include "common/WindowLoop.h"
#include "product/DeferredReplace.h"
#include "install/InstallChecks.h"
#include "install/InstallMode.h"
#include "lists/ListFiles.h"
#include "product/ProductNames.h"
#include "product/ShellRegistration.h"
#include "product/Shortcut.h"
#include "product/Tray.h"
#include "settings/SettingsWindow.h"

namespace {

// The steps whose failure the end of the run names, in the order of the run, with the names the user reads.
enum FailedStep : unsigned {
    kStepUninstallEntry = 1,
    kStepListFiles = 2,
    kStepShortcuts = 4,
    kStepSettings = 8,
    kStepInstallationValues = 16,
};
const struct {
    FailedStep step;
    const char* name;
} kStepNames[] = {{kStepUninstallEntry, "アンインストール情報の登録"},
                  {kStepListFiles, "履歴、お気に入りファイルの作成"},
                  {kStepShortcuts, "ショートカットの作成"},
                  {kStepSettings, "設定の書き込み"},
                  {kStepInstallationValues, "インストール情報の書き込み"}};

void NoteFailure(unsigned& failed, bool worked, FailedStep step) {
    if (!worked) failed |= step;
}

void SetPosition(CInstallMode& mode, int percent) {
    if (mode.progress) mode.progress->SetPosition(percent);
}

// Only the last level is made: the parent must exist. A file of that name is no folder to install into.
bool MakeDirectory(const char* path, const char* failureMessage) {
    if (CreateDirectoryA(path, nullptr)) return true;
    if (GetLastError() == ERROR_ALREADY_EXISTS && IsFolder(path)) return true;
    ErrorBox(failureMessage);
    return false;
}

bool MakeDirectoryBelow(const char* directory, const char* name, const char* failureMessage) {
    char path[260];
    if (!Format(path, "%s\\%s", directory, name)) {
        ErrorBox(failureMessage);
        return false;
    }
    return MakeDirectory(path, failureMessage);
}

bool CopyAllFiles(CInstallMode& mode, bool& restartNeeded) {
    CStrList entries;
    if (!CopyProductFiles(mode, entries)) return false;
    restartNeeded = entries.Count() > 0;
    WritePendingEntries(mode, entries, mode.installDir);  // only Windows 95, 98 and Me keep a file of them
    return true;
}

// What the product's files take on disk, in KB as the system's program list shows it.
DWORD InstalledSizeKb(const CInstallMode& mode) { return static_cast<DWORD>((PackageBytes(mode, 1) + 1023) / 1024); }

bool WriteUninstallEntry(const CInstallMode& mode) {
    CRegistryKey parent(mode.machineRoot, kUninstallParentPath, KEY_ALL_ACCESS, mode.windowsKind == kWindows2000);
    CRegistryKey entry = parent.CreateSubkey(kUninstallEntryName, KEY_ALL_ACCESS);
    if (!entry.IsOpen()) return false;
    char displayName[100], uninstall[300], setupPath[300];
    if (!Format(displayName, "Corvane Ver.%s アンインストール", kProgramVersion) ||
        !Format(uninstall, "\"%s\\CVNSetup.exe\" uninstall", mode.installDir) ||
        !Format(setupPath, "%s\\CVNSetup.exe", mode.installDir))
        return false;  // the install window let through no directory this long
    entry.WriteText("DisplayName", displayName);
    entry.WriteText("UninstallString", uninstall);
    entry.WriteText("InstallDir", mode.installDir);
    // What the system's program list shows beside the name.
    entry.WriteText("DisplayIcon", setupPath);
    entry.WriteText("DisplayVersion", kProgramVersion);
    entry.WriteText("Publisher", "Velden");
    entry.WriteText("InstallLocation", mode.installDir);
    entry.WriteNumber("NoModify", 1);
    entry.WriteNumber("NoRepair", 1);
    entry.WriteNumber("EstimatedSize", InstalledSizeKb(mode));
    return !entry.WriteFailed();
}

bool RunCommonPart(CInstallMode& mode, bool& restartNeeded, unsigned& failed) {
    if (!MakeDirectory(mode.installDir, "インストールディレクトリ作成エラー")) return false;
    if (!MakeDirectoryBelow(mode.installDir, "image", "image インストールディレクトリ作成エラー")) return false;
    if (!MakeDirectoryBelow(mode.installDir, "for Susie Plugin", "spi インストールディレクトリ作成エラー"))
        return false;
    SetPosition(mode, 10);
    // An uninstall whose restart is still to come would delete at that restart the files copied now.
    if (!DropDelayedOperationsOf(mode, mode.installDir)) return false;
    if (mode.windowsKind == kWindows2000 && AllFilesInPlace(mode, mode.installDir)) {
        InfoBox("インストールディレクトリに全てのファイルがあるのでコピーしません");
    } else if (!CopyAllFiles(mode, restartNeeded)) {
        return false;
    }
    SetPosition(mode, 20);
    NoteFailure(failed, WriteUninstallEntry(mode), kStepUninstallEntry);
    SetPosition(mode, 30);
    UnregisterExtension(mode);
    RegisterExtension(mode);
    SetPosition(mode, 40);
    SetStartType(mode, kStartTypeVerbDefault);
    SetPosition(mode, 50);
    return true;
}

bool MakeListFiles(const CInstallMode& mode) {
    if (!MakeDirectory(mode.recordDir, "インストールディレクトリ作成エラー")) return false;
    bool made = true;
    for (const char* name : {kRecentListName, kFavoritesListName}) {
        char path[260];
        // A list the user already has keeps its folders.
        ListFilePathIn(mode.recordDir, name, path);
        if (path[0] == '\0')
            made = false;
        else if (GetFileAttributesA(path) == INVALID_FILE_ATTRIBUTES && !CStrList().SaveToFile(path))
            made = false;
    }
    return made;
}

// Every shortcut the user asked for is there, or an existing one was kept at the user's word.
bool MakeShortcuts(const CInstallMode& mode, bool myDocuments, bool driveList) {
    char link[260], tray[260], menu[260];
    if (!Format(tray, "%s\\CVNTray.exe", mode.installDir) || !Format(menu, "%s\\CVNMain.exe", mode.installDir))
        return false;
    bool made =
        Format(link, "%s\\CVNTray.lnk", mode.startupDir) && MakeShortcut(link, mode.installDir, tray, "", false);
    if (myDocuments) {
        if (mode.myDocumentsDir[0] == '\0') {
            ErrorBox("My Documents がありません");
            made = false;
        } else if (!Format(link, "%s\\My Documents.lnk", mode.desktopDir) ||
                   !MakeShortcut(link, mode.installDir, menu, mode.myDocumentsDir, true)) {
            made = false;
        }
    }
    if (driveList &&
        (!Format(link, "%s\\Drive List.lnk", mode.desktopDir) || !MakeShortcut(link, mode.installDir, menu, "", true)))
        made = false;
    return made;
}

// A first installation for the user gets every page's defaults; a reinstall keeps the user's values and
// adds only those the key lacks.
bool SeedSettings(CInstallMode& mode) {
    // The settings window writes into an existing key only.
    CRegistryKey(HKEY_CURRENT_USER, kSettingsKeyPath, KEY_SET_VALUE, true);
    // Defaults alone need no window: making the fourteen hidden pages took most of the install's time.
    if (mode.trayHandle == nullptr) return WriteDefaultSettings();
    CSettingsWindow settings(mode.instance);
    if (!settings.IsReady()) return false;
    return settings.Apply(false);
}

bool WriteInstallationValues(const CInstallMode& mode) {
    CRegistryKey settings(HKEY_CURRENT_USER, kSettingsKeyPath, KEY_SET_VALUE, false);
    settings.WriteText("InstallDir", mode.installDir);
    settings.WriteText("RecordDir", mode.recordDir);
    settings.WriteText("Version", kProgramVersion);
    return !settings.WriteFailed();
}

void RunUserPart(CInstallMode& mode, bool myDocuments, bool driveList, unsigned& failed) {
    NoteFailure(failed, MakeListFiles(mode), kStepListFiles);
    SetPosition(mode, 60);
    NoteFailure(failed, MakeShortcuts(mode, myDocuments, driveList), kStepShortcuts);
    SetPosition(mode, 70);
    NoteFailure(failed, SeedSettings(mode), kStepSettings);
    SetPosition(mode, 80);
    NoteFailure(failed, WriteInstallationValues(mode), kStepInstallationValues);
    SetPosition(mode, 90);
}

// What did not work, step by step, in place of the completion.
void ShowFailedSteps(unsigned failed) {
    std::string text = "インストールは終了しましたが、次の処理に失敗しました。\n";
    for (const auto& row : kStepNames) {
        if ((failed & row.step) != 0) text.append("\n").append(row.name);
    }
    ErrorBox(text.c_str());
}

void StartTray(const char* installDir) {
    char tray[260];
    if (!Format(tray, "%s\\CVNTray.exe", installDir)) return;
    NeedOle();
    INT_PTR result =
        reinterpret_cast<INT_PTR>(ShellExecuteVerb(nullptr, "open", tray, nullptr, installDir, SW_SHOWNORMAL));
    // Results up to 32 are the reasons it did not start.
    if (result <= 32) ReportCode(result == 0 ? ERROR_NOT_ENOUGH_MEMORY : static_cast<LONG>(result), "ShellExecute");
}

}  // namespace

bool AllFilesInPlace(const CInstallContext& context, const char* directory) {
    for (int i = 0; i < context.fileList->Count(); ++i) {
        if (!SameFile(context.currentDir, directory, context.fileList->Text(i))) return false;
    }
    return true;
}

bool SameFile(const char* sourceDir, const char* targetDir, const char* name) {
    FILETIME times[2];
    DWORD sizes[2], highSizes[2];
    const char* dirs[2] = {sourceDir, targetDir};
    for (int i = 0; i < 2; ++i) {
        char path[260];
        if (!Format(path, "%s\\%s", dirs[i], name)) return false;
        UniqueHandle file(
            CreateFileA(path, GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
        if (!file || !GetFileTime(file.Get(), nullptr, nullptr, &times[i])) return false;
        sizes[i] = GetFileSize(file.Get(), &highSizes[i]);
        if (sizes[i] == INVALID_FILE_SIZE && GetLastError() != NO_ERROR) return false;
    }
    // A copy that a full disk cut short still has the time its copy gave it.
    return times[0].dwLowDateTime == times[1].dwLowDateTime && times[0].dwHighDateTime == times[1].dwHighDateTime &&
           sizes[0] == sizes[1] && highSizes[0] == highSizes[1];
}

void RunInstall(CInstallMode& mode, bool myDocumentsShortcut, bool driveListShortcut) {
    mode.FindShellFolders();
    // The tray holds CVNTray.exe open while it runs.
    CloseTrayAndWait(mode.trayHandle);
    mode.progress = std::make_unique<CProgressDialog>(mode.instance, mode.kindText);
    SetPosition(mode, 0);
    PumpMessages();
    bool restartNeeded = false;
    unsigned failed = 0;
    if ((mode.installKind & kInstallCommonPart) != 0 && !RunCommonPart(mode, restartNeeded, failed)) {
        ErrorBox("共通インストール異常終了");
        // The tray was closed for the copy; the installation it ran from is as it was.
        if (mode.trayHandle != nullptr && mode.existingInstallDir[0] != '\0') StartTray(mode.existingInstallDir);
        return;
    }
    RunUserPart(mode, myDocumentsShortcut, driveListShortcut, failed);
    if (restartNeeded) {
        if (failed != 0) ShowFailedSteps(failed);
        InfoBox(
            "インストール完了のため再起動します。\n\n"
            "実行中のソフト終了してから\n"
            "ＯＫボタンをクリックしてください。");
        mode.progress.reset();
        RestartWindowsOrTell(mode,
                             "Windows を再起動できませんでした。\n"
                             "インストールを完了するため、Windows を再起動してください。");
        return;
    }
    StartTray(mode.installDir);
    SetPosition(mode, 100);
    mode.progress.reset();
    if (failed != 0)
        ShowFailedSteps(failed);
    else
        InfoBox("インストールが完了しました");
}
