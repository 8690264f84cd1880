// Uninstall for the current user, and for the machine when no other user keeps the product.
#include "uninstall/UninstallMode.h"

#include "common/ErrorReport.h"
#include "common/MessageBoxes.h"
#include "common/RegistryKey.h"
#include "common/StrList.h"
#include "common/Text.h"
#include "common/WindowLoop.h"
#include "lists/ListFiles.h"
#include "product/DeferredReplace.h"
#include "product/ProductNames.h"
#include "product/ShellRegistration.h"
#include "product/Tray.h"
#include "product/WriteProbe.h"

namespace {

const char kUninstallText[] = "アンインストール";
const char kUserUninstallText[] = "ユーザ追加アンインストール";

// The kind texts are short constants and always fit.
void SetKindText(char (&kindText)[260], const char* text) {
    // When Copy fails, the kind text is left empty instead of holding a partial copy.
    if (!Copy(kindText, text)) kindText[0] = '\0';
}

bool Exists(const char* path) { return GetFileAttributesA(path) != INVALID_FILE_ATTRIBUTES; }

// The user's history and favorites: a file that is there but cannot go is named; a missing one is not.
void DeleteListFile(const char* recordDir, const char* name) {
    char path[260], text[300];
    ListFilePathIn(recordDir, name, path);
    // Returns quietly when no path could be built, when the file is absent, or when the delete
    // succeeds, so only an existing file that would not go reaches the error box.
    if (path[0] == '\0' || !Exists(path) || DeleteFileA(path)) return;
    // If the message with the path does not fit, the shorter text without it is shown.
    ErrorBox(Format(text, "%s 削除に失敗", path) ? text : "削除に失敗");
}

void DeleteShortcutAfterAsking(const char* desktopDir, const char* name) {
    char path[260], question[300];
    // A path too long for the buffer, or a shortcut that is not there, is skipped without a
    // question.
    if (!Format(path, "%s\\%s", desktopDir, name) || !Exists(path)) return;
    if (!Format(question, "%s を削除していいですか", path)) return;
    // A failed delete after Yes is not reported, unlike the list files.
    if (QuestionBox(question) == IDYES) DeleteFileA(path);
}

}  // namespace

// Run stores the chosen kind in installKind before RemoveAll, because RemoveAll and
// RemoveCommonPart decide what to remove by testing its bits.
void CUninstallMode::Run() {
    installKind = ChooseKind();
    if (installKind != kInstallNothing) RemoveAll();
}

InstallKind CUninstallMode::ChooseKind() {
    // An empty installDir or installedVersion counts as absent. Settings are checked first, so a
    // user with neither gets the "not installed for this user" message.
    bool entry = installDir[0] != '\0';
    bool settings = installedVersion[0] != '\0';
    if (!settings) {
        ErrorBox("このユーザではインストールされていません");
        return kInstallNothing;
    }
    if (!entry) {
        ErrorBox("上書きインストールしてからアンインストールしてください");
        return kInstallNothing;
    }
    int answer = QuestionBox("他のユーザでまだインストールしていますか", kProductTitle, kQuestionCancelStyle);
    // Cancel stops everything. Yes means another user still has the product.
    if (answer == IDCANCEL) return kInstallNothing;
    // On Windows 2000 both answers remove everything. Yes only adds kUninstallAskFiles, so that
    // RemoveCommonPart asks before deleting the program files.
    if (windowsKind == kWindows2000) {
        // The registration and the entry are this user's own; only the shared files are in question.
        SetKindText(kindText, kUninstallText);
        return answer == IDYES ? kUninstallAskFiles | kInstallEverything
                               : kInstallEverything;
    }
    if (answer == IDYES) {
        SetKindText(kindText, kUserUninstallText);
        return kInstallUserPart;
    }
    // Before the full kind is chosen elsewhere, write rights are probed while nothing has been
    // touched yet.
    if (!ProbeWriteRights(*this)) {
        ErrorBox("権限不足でアンインストールできません");
        return kInstallNothing;
    }
    SetKindText(kindText, kUninstallText);
    return kInstallEverything;
}

void CUninstallMode::RemoveAll() {
    CloseTrayAndWait(trayHandle);
    progress = std::make_unique<CProgressDialog>(instance, kindText);
    // The position is set again after PumpMessages, so the new dialog shows 0 before the removal
    // starts.
    SetPosition(0);
    PumpMessages();
    SetPosition(0);

    bool restartNeeded = false;
    // The user part is always removed, but only the common part can ask for a restart.
    if (installKind & kInstallCommonPart) restartNeeded = RemoveCommonPart();
    RemoveUserPart();

    if (restartNeeded &&
        QuestionBox("アンインストール完了のためには再起動が必要です。\n\n今すぐ再起動しますか") == IDYES) {
        RestartWindowsOrTell(*this,
                             "Windows を再起動できませんでした。\n"
                             "アンインストールを完了するため、Windows を再起動してください。");
    }
    SetPosition(100);
    progress.reset();
}

bool CUninstallMode::RemoveCommonPart() {
    RemoveVerbs(*this);
    SetPosition(10);
    UnregisterExtension(*this);
    SetPosition(20);

    bool restartNeeded = false;
    bool deleteFiles = true;
    // The question comes only on Windows 2000 after a Yes. A path too long for the question counts
    // as No, and the files stay.
    if (windowsKind == kWindows2000 && (installKind & kUninstallAskFiles)) {
        char question[400];
        deleteFiles =
            Format(question, "%s のファイルを削除していいですか\n（他のユーザと共有の場合は削除してはいけません）",
                   installDir) &&
            QuestionBox(question) == IDYES;
    }
    if (deleteFiles) RemoveProgramFiles(restartNeeded);

    // The uninstall entry under machineRoot goes even when the program files were kept.
    CRegistryKey(machineRoot, kUninstallParentPath, KEY_ALL_ACCESS, false).DeleteTree(kUninstallEntryName);
    SetPosition(60);
    return restartNeeded;
}

void CUninstallMode::RemoveProgramFiles(bool& restartNeeded) {
    CStrList pending;
    // Files that cannot go now are collected in pending, and any entry there makes restartNeeded
    // true.
    for (int i = 0; i < fileList->Count(); ++i) DeleteNowOrLater(*this, installDir, fileList->Text(i), pending);
    char image[260];
    if (Format(image, "%s\\image", installDir)) RemoveDirectoryA(image);  // only when it is empty
    restartNeeded = pending.Count() > 0;
    SetPosition(40);
    // Only on Windows 95 and 98 are the pending names handed to WritePendingEntries.
    if (windowsKind == kWindows95 || windowsKind == kWindows98) WritePendingEntries(*this, pending, installDir);
    SetPosition(50);
}

void CUninstallMode::RemoveUserPart() {
    if (QuestionBox("履歴、お気に入りファイルを削除していいですか") == IDYES) {
        DeleteListFile(recordDir, kRecentListName);
        DeleteListFile(recordDir, kFavoritesListName);
    }
    SetPosition(70);
    // With whatever keys were made below it: Windows NT would keep the whole key, Version included, for
    // the sake of one subkey.
    ReportCode(CRegistryKey(HKEY_CURRENT_USER, "", KEY_READ, false).DeleteTree(kSettingsKeyPath), "RegDeleteKey");
    SetPosition(80);
    char path[260];
    // The tray shortcut goes without a question, unlike the two desktop shortcuts.
    if (Format(path, "%s\\CVNTray.lnk", startupDir) && Exists(path)) DeleteFileA(path);
    DeleteShortcutAfterAsking(desktopDir, "My Documents.lnk");
    DeleteShortcutAfterAsking(desktopDir, "Drive List.lnk");
    SetPosition(90);
}

// This dereferences progress, so it may be called only inside RemoveAll, while the dialog exists.
void CUninstallMode::SetPosition(int percent) { progress->SetPosition(percent); }

void RunUninstall(HINSTANCE instance) {
    // By the time Run returns, RemoveAll has already reset progress, so deleting the mode closes
    // no dialog.
    CUninstallMode* mode = new CUninstallMode(instance);
    mode->Run();
    delete mode;
}
