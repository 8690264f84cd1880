// File operation page (template 116).
#include "settings/FileOperationPage.h"

#include "FileOperationPageIds.h"
#include "common/RegistryKey.h"

namespace {

// The radio rows below give only the group box id and three buttons; these checks stop the build
// unless the last button sits three ids after its group box.
static_assert(IDC_FILEOP_RENAME_OPEN - IDC_FILEOP_RENAME_GROUP == 3, "the rename buttons follow their group box");
static_assert(IDC_FILEOP_AFTER_OPEN - IDC_FILEOP_AFTER_GROUP == 3, "the after-copy buttons follow their group box");

// The radio rows store the chosen button's index, 0 to 2, with defaults 1 for the rename choice
// and 2 for the after-copy choice.
const PageValue kValues[] = {
    {"FOPTree", IDC_FILEOP_TREE, ValueKind::kCheck, 1},
    {"FOPSilent", IDC_FILEOP_SILENT, ValueKind::kCheck, 0},
    {"FOPRename", IDC_FILEOP_RENAME_GROUP, ValueKind::kRadio, 1, 3},  // show a message box
    {"FOPAfter", IDC_FILEOP_AFTER_GROUP, ValueKind::kRadio, 2, 3},    // open the folder
};

}  // namespace

CFileOperationPage::CFileOperationPage(const PageArgs& args) {
    // On a failed creation the values are never loaded.
    if (!InsertTabAndCreate(args, DialogProc)) return;
    LoadValues(args.settings, kValues);
}

void CFileOperationPage::WriteDefaults(const CInstallContext&, CRegistryKey& settings) { WriteTableDefaults(settings, kValues); }
