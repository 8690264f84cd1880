// Menu display page (template 113).
#include "settings/MenuDisplayPage.h"

#include "MenuDisplayPageIds.h"
#include "common/RegistryKey.h"

namespace {

static_assert(IDC_MENUDISP_RANGE_ALL - IDC_MENUDISP_RANGE_GROUP == 3, "the range buttons follow their group box");

// Inserted at their positions, so that the sorted combo box keeps position == Order.
const char* const kOrders[3] = {"名前順", "更新日時順", "拡張子順"};

constexpr DWORD kDefaultRange = 2;  // all folders and files
constexpr bool kDefaultPosFix = false;
constexpr DWORD kDefaultOrder = 0;  // by name
constexpr bool kDefaultFolderIcon = true;

// A value outside 0 to 2 selects nothing: an index past the end would leave an earlier selection.
int Position(DWORD value) { return value <= 2 ? static_cast<int>(value) : -1; }

}  // namespace

CMenuDisplayPage::CMenuDisplayPage(const PageArgs& args) {
    if (!InsertTabAndCreate(args, DialogProc)) return;
    CreateTooltips();
    const char* explorer = "エクスプローラの[表示(V)]-[オプション(O)...]-[表示]タブに対応しています";
    AddTool(IDC_MENUDISP_RANGE_ASSOCIATED, explorer);
    AddTool(IDC_MENUDISP_RANGE_NO_SYSTEM, explorer);
    AddTool(IDC_MENUDISP_RANGE_ALL, explorer);
    AddTool(IDC_MENUDISP_POS_FIX, "メニューが右下方向に広がるのでこのオプションを作ってみました");

    DWORD range = kDefaultRange;
    bool posFix = kDefaultPosFix;
    DWORD order = kDefaultOrder;
    bool folderIcon = kDefaultFolderIcon;
    args.settings.ReadNumber("DispRange", range);
    args.settings.ReadFlag("PosFix", posFix);
    args.settings.ReadNumber("Order", order);
    args.settings.ReadFlag("FolderIcon", folderIcon);

    m_controls.ComboReset(IDC_MENUDISP_ORDER);
    for (int i = 0; i < 3; ++i) m_controls.ComboInsert(IDC_MENUDISP_ORDER, i, kOrders[i]);
    Show(range, posFix, order, folderIcon);
}

void CMenuDisplayPage::Show(DWORD range, bool posFix, DWORD order, bool folderIcon) {
    m_controls.SetRadio(IDC_MENUDISP_RANGE_GROUP, 3, Position(range));
    m_controls.SetCheck(IDC_MENUDISP_POS_FIX, posFix);
    m_controls.ComboSelect(IDC_MENUDISP_ORDER, Position(order));
    m_controls.SetCheck(IDC_MENUDISP_FOLDER_ICON, folderIcon);
}

void CMenuDisplayPage::SetDefaults() { Show(kDefaultRange, kDefaultPosFix, kDefaultOrder, kDefaultFolderIcon); }

void CMenuDisplayPage::Save(CRegistryKey& settings) {
    // Nothing chosen is written as -1 (all bits set).
    settings.WriteNumber("DispRange", static_cast<DWORD>(m_controls.GetRadio(IDC_MENUDISP_RANGE_GROUP, 3)));
    settings.WriteFlag("PosFix", m_controls.IsChecked(IDC_MENUDISP_POS_FIX));
    settings.WriteNumber("Order", static_cast<DWORD>(m_controls.ComboCurSel(IDC_MENUDISP_ORDER)));
    settings.WriteFlag("FolderIcon", m_controls.IsChecked(IDC_MENUDISP_FOLDER_ICON));
}
