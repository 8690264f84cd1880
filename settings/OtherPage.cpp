// Other page (template 123).
#include "settings/OtherPage.h"

#include "OtherPageIds.h"
#include "common/RegistryKey.h"
#include "product/InstallContext.h"
#include "settings/EnvironmentReport.h"
#include "settings/SettingsWindow.h"

namespace {

// The switches of the newer shell are kept as shown even where they are greyed out.
const PageValue kValues[] = {
    {"OrgClose", IDC_OTHER_CLOSE_PREVIOUS, ValueKind::kCheck, 0},
    {"ToolTipOn", IDC_OTHER_TOOLTIPS, ValueKind::kCheck, 1},
    {"DDNokey", IDC_OTHER_DROP_WITHOUT_KEY, ValueKind::kCheck, 0},  // on only where the newer shell is
    {"MenuScb", IDC_OTHER_MENU_SCROLL_BAR, ValueKind::kCheck, 0},
    {"SFolSingle", IDC_OTHER_SINGLE_CLICK, ValueKind::kCheck, 1},
    {"AddContext", IDC_OTHER_ADD_CONTEXT, ValueKind::kCheck, 1},
};

// The newer shell counts as present only for the two Windows kinds tested here. Every other kind,
// including one this code does not know, counts as the older shell.
bool HasNewerShell(const CInstallContext& context) {
    return context.windowsKind == kWindows98 || context.windowsKind == kWindows2000;
}

// Only the drop-without-key switch gets a default from the machine: the bool becomes 1 or 0. On
// kWindows98, DDNokey defaults to 1; on any other kind outside the two it defaults to 0. Every
// other value keeps its table preset.
DWORD DefaultFor(const PageValue& value, bool newerShell) {
    return value.id == IDC_OTHER_DROP_WITHOUT_KEY ? newerShell : value.preset;
}

}  // namespace

COtherPage::COtherPage(const PageArgs& args) {
    static const PageCommand commands[] = {
        {IDC_OTHER_SINGLE_CLICK, BN_CLICKED, &COtherPage::UpdateClickLabel},
        {IDC_OTHER_REPORT, BN_CLICKED, &COtherPage::WriteReport},
    };
    SetCommands(commands);
    if (!InsertTabAndCreate(args, DialogProc)) return;
    CreateTooltips();
    AddTool(IDC_OTHER_MENU_SCROLL_BAR, "項目の多いフォルダのメニューを表示して見てください");
    AddTool(IDC_OTHER_ADD_CONTEXT,
            "「フルパス名クリップボードコピー機能」と「Dosプロンプト機能」をコンテキストメニューに付加します");

    // m_newerShell has to be set before LoadValues, because LoadValues asks DefaultOf for each
    // value's default, and DefaultOf reads this member. Set too late, DDNokey would default to off
    // even where the newer shell is.
    m_newerShell = HasNewerShell(args.window.Context());
    LoadValues(args.settings, kValues);
    // The controls are greyed out only after their values were loaded, so they still show the
    // stored settings and Save writes them back unchanged.
    if (!m_newerShell) m_controls.EnableRange(IDC_OTHER_NEWER_SHELL_GROUP, 2, false);
    // Brings the label in line with the loaded check state; the click command keeps it in step
    // from then on.
    UpdateClickLabel();
}

// The page and the install seed both go through DefaultFor, so SetDefaults and WriteDefaults give
// the same numbers.
DWORD COtherPage::DefaultOf(const PageValue& value) const { return DefaultFor(value, m_newerShell); }

// Works without a page: takes the shell from the install context and writes each value as Save
// would after SetDefaults.
void COtherPage::WriteDefaults(const CInstallContext& context, CRegistryKey& settings) {
    bool newerShell = HasNewerShell(context);
    for (const PageValue& value : kValues) WriteAsShown(settings, value, DefaultFor(value, newerShell));
}

void COtherPage::WriteReport() {
    WriteEnvironmentReport(SettingsWindow().Window(), SettingsWindow().Context().windowsKind);
}

// Only the two note labels are drawn blue; every other label uses the window text colour.
COLORREF COtherPage::LabelColor(int id) const {
    if (id == IDC_OTHER_REPORT_NOTE || id == IDC_OTHER_README_NOTE) return RGB(0, 0, 255);
    return GetSysColor(COLOR_WINDOWTEXT);
}

void COtherPage::UpdateClickLabel() {
    m_controls.SetText(IDC_OTHER_SINGLE_CLICK, m_controls.IsChecked(IDC_OTHER_SINGLE_CLICK)
                                                   ? "サブメニューのフォルダをシングルクリックで開ける"
                                                   : "サブメニューのフォルダをダブルクリックで開ける");
}

void COtherPage::SetDefaults() {
    // The base reset sets the single-click check, so the label is updated afterwards to match it.
    CSettingsPage::SetDefaults();
    UpdateClickLabel();
}
