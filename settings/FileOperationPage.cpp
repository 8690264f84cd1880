// File operation page (template 116).
#include "settings/FileOperationPage.h"

#include "FileOperationPageIds.h"
#include "common/RegistryKey.h"

namespace {

static_assert(IDC_FILEOP_RENAME_OPEN - IDC_FILEOP_RENAME_GROUP == 3, "the rename buttons follow their group box");
static_assert(IDC_FILEOP_AFTER_OPEN - IDC_FILEOP_AFTER_GROUP == 3, "the after-copy buttons follow their group box");

constexpr bool kDefaultTree = true;
constexpr bool kDefaultSilent = false;
constexpr DWORD kDefaultAfterRename = 1;  // show a message box
constexpr DWORD kDefaultAfterCopy = 2;    // open the folder

}  // namespace

CFileOperationPage::CFileOperationPage(const PageArgs& args) {
    if (!InsertTabAndCreate(args, DialogProc)) return;
    bool tree = kDefaultTree;
    bool silent = kDefaultSilent;
    DWORD afterRename = kDefaultAfterRename;
    DWORD afterCopy = kDefaultAfterCopy;
    args.settings.ReadFlag("FOPTree", tree);
    args.settings.ReadFlag("FOPSilent", silent);
    args.settings.ReadNumber("FOPRename", afterRename);
    args.settings.ReadNumber("FOPAfter", afterCopy);
    Show(tree, silent, afterRename, afterCopy);
}

void CFileOperationPage::Show(bool tree, bool silent, DWORD afterRename, DWORD afterCopy) {
    m_controls.SetCheck(IDC_FILEOP_TREE, tree);
    m_controls.SetCheck(IDC_FILEOP_SILENT, silent);
    // A value outside 0 to 2 leaves the whole group clear.
    m_controls.SetRadio(IDC_FILEOP_RENAME_GROUP, 3, static_cast<int>(afterRename));
    m_controls.SetRadio(IDC_FILEOP_AFTER_GROUP, 3, static_cast<int>(afterCopy));
}

void CFileOperationPage::SetDefaults() { Show(kDefaultTree, kDefaultSilent, kDefaultAfterRename, kDefaultAfterCopy); }

void CFileOperationPage::Save(CRegistryKey& settings) {
    settings.WriteFlag("FOPTree", m_controls.IsChecked(IDC_FILEOP_TREE));
    settings.WriteFlag("FOPSilent", m_controls.IsChecked(IDC_FILEOP_SILENT));
    // A group with nothing chosen is written as -1 (all bits set).
    settings.WriteNumber("FOPRename", static_cast<DWORD>(m_controls.GetRadio(IDC_FILEOP_RENAME_GROUP, 3)));
    settings.WriteNumber("FOPAfter", static_cast<DWORD>(m_controls.GetRadio(IDC_FILEOP_AFTER_GROUP, 3)));
}
