// Menu display page (template 113).
#include "settings/MenuDisplayPage.h"

#include "MenuDisplayPageIds.h"
#include "common/RegistryKey.h"

namespace {

// The range row gives only its group box id and three buttons; this check stops the build unless
// the last button sits three ids after the group box.
static_assert(IDC_MENUDISP_RANGE_ALL - IDC_MENUDISP_RANGE_GROUP == 3, "the range buttons follow their group box");

// Inserted at their positions, so that the sorted combo box keeps position == Order.
const char* const kOrders[3] = {"名前順", "更新日時順", "拡張子順"};

// The radio row stores the button index with default 2; the combo row stores the position 0 to 2,
// so Order 1 selects 更新日時順.
const PageValue kValues[] = {
    {"DispRange", IDC_MENUDISP_RANGE_GROUP, ValueKind::kRadio, 2, 3},  // all folders and files
    {"PosFix", IDC_MENUDISP_POS_FIX, ValueKind::kCheck, 0},
    {"Order", IDC_MENUDISP_ORDER, ValueKind::kComboIndex, 0, 3},  // by name
    {"FolderIcon", IDC_MENUDISP_FOLDER_ICON, ValueKind::kCheck, 1},
};

}  // namespace

CMenuDisplayPage::CMenuDisplayPage(const PageArgs& args) {
    // On a failed creation the combo is not filled and no values are loaded.
    if (!InsertTabAndCreate(args, DialogProc)) return;
    CreateTooltips();
    const char* explorer = "エクスプローラの[表示(V)]-[オプション(O)...]-[表示]タブに対応しています";
    AddTool(IDC_MENUDISP_RANGE_ASSOCIATED, explorer);
    AddTool(IDC_MENUDISP_RANGE_NO_SYSTEM, explorer);
    AddTool(IDC_MENUDISP_RANGE_ALL, explorer);
    AddTool(IDC_MENUDISP_POS_FIX, "メニューが右下方向に広がるのでこのオプションを作ってみました");

    // The box is emptied first so that the three entries are its only ones and their positions
    // stay 0 to 2.
    m_controls.ComboReset(IDC_MENUDISP_ORDER);
    for (int i = 0; i < 3; ++i) m_controls.ComboInsert(IDC_MENUDISP_ORDER, i, kOrders[i]);
    // This comes after the combo is filled, so the stored Order has an entry to select.
    LoadValues(args.settings, kValues);
}

void CMenuDisplayPage::WriteDefaults(const CInstallContext&, CRegistryKey& settings) { WriteTableDefaults(settings, kValues); }
