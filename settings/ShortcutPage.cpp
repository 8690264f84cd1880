// Shortcut page (template 122).
#include "settings/ShortcutPage.h"

#include <shlobj.h>

#include "ShortcutPageIds.h"
#include "common/Handles.h"
#include "common/MessageBoxes.h"
#include "common/Shell.h"
#include "common/Text.h"
#include "product/InstallContext.h"
#include "product/Shortcut.h"
#include "settings/SettingsWindow.h"

namespace {

// One row per button; MakeAgain picks the row whose button matches the clicked id.
const struct {
    int button;
    int folder;              // where the shortcut goes
    const char* folderName;  // named when the shell has no such folder
    const char* file;
    const char* program;
    bool withMyDocuments;  // the menu program opens My Documents
    bool ask;
} kShortcuts[3] = {
    {IDC_SHORTCUT_MY_DOCUMENTS, CSIDL_DESKTOP, "デスクトップ", "My Documents.lnk", "CVNMain.exe", true, true},
    {IDC_SHORTCUT_DRIVE_LIST, CSIDL_DESKTOP, "デスクトップ", "Drive List.lnk", "CVNMain.exe", false, true},
    {IDC_SHORTCUT_TRAY, CSIDL_STARTUP, "スタートアップ", "CVNTray.lnk", "CVNTray.exe", false, false},
};

// When Format cannot build the message, the bare name is shown instead.
void ReportMissing(HWND owner, const char* what) {
    char message[MAX_PATH + 40];
    ErrorBox(owner, Format(message, "%s がありません", what) ? message : what);  // names are short
}

}  // namespace

CShortcutPage::CShortcutPage(const PageArgs& args) {
    static const PageCommand commands[] = {
        {IDC_SHORTCUT_MY_DOCUMENTS, BN_CLICKED, &CShortcutPage::MakeAgain},
        {IDC_SHORTCUT_DRIVE_LIST, BN_CLICKED, &CShortcutPage::MakeAgain},
        {IDC_SHORTCUT_TRAY, BN_CLICKED, &CShortcutPage::MakeAgain},
    };
    // The commands are set before the dialog is made, so its clicks already map to MakeAgain.
    SetCommands(commands);
    InsertTabAndCreate(args, DialogProc);
}

COLORREF CShortcutPage::LabelColor(int id) const {
    // The two notes are blue; ColoursLabels returning true lets this colour apply.
    if (id == IDC_SHORTCUT_DESKTOP_NOTE || id == IDC_SHORTCUT_TRAY_NOTE) return RGB(0, 0, 255);
    return GetSysColor(COLOR_WINDOWTEXT);
}

void CShortcutPage::MakeAgain(int button) {
    HWND owner = SettingsWindow().Window();
    // The commands table sends only the three button ids, each of which is a row here.
    const auto* shortcut = &kShortcuts[0];
    while (shortcut->button != button) ++shortcut;

    char folder[MAX_PATH] = "";
    char myDocuments[MAX_PATH] = "";
    {
        // The block limits the allocator's use to the two folder lookups.
        CComPtr<IMalloc> allocator;
        if (FAILED(ShellGetMalloc(reinterpret_cast<IMalloc**>(allocator.Out())))) {
            ErrorBox(owner, "SHGetMalloc Failed");
            return;
        }
        SpecialFolder(allocator.Get(), shortcut->folder, folder);
        // My Documents is looked up only for the row whose menu program opens it; for the others
        // it stays empty.
        if (shortcut->withMyDocuments) SpecialFolder(allocator.Get(), CSIDL_PERSONAL, myDocuments);
    }
    // This check applies only to that row, before the folder check.
    if (shortcut->withMyDocuments && myDocuments[0] == '\0') {
        ErrorBox(owner, "My Documents がありません");
        return;
    }
    // Without its folder the shortcut would land in the root of the current drive.
    if (folder[0] == '\0') {
        ReportMissing(owner, shortcut->folderName);
        return;
    }
    // The target is the install folder plus the program, e.g. an install folder D and CVNTray.exe
    // give "D\CVNTray.exe".
    const char* installDir = SettingsWindow().Context().installDir;
    char link[MAX_PATH];
    char target[MAX_PATH];
    // A false Format means the path could not be built, and nothing is made.
    if (!Format(link, "%s\\%s", folder, shortcut->file) || !Format(target, "%s\\%s", installDir, shortcut->program)) {
        char message[MAX_PATH + 40];
        ErrorBox(owner, Format(message, "%s を作成できませんでした", shortcut->file) ? message : shortcut->file);
        return;
    }
    // The ask flag of the row goes to MakeShortcut unchanged; myDocuments is empty for the two
    // rows without it.
    MakeShortcut(link, installDir, target, myDocuments, shortcut->ask);
}
