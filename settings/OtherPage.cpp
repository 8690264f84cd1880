// Other page (template 123).
#include "settings/OtherPage.h"

#include "OtherPageIds.h"
#include "common/RegistryKey.h"
#include "product/InstallContext.h"
#include "settings/EnvironmentReport.h"
#include "settings/SettingsWindow.h"

namespace {

constexpr int kNewerShellDefault = -1;  // on only where the newer shell is present

const struct {
    const char* name;
    int id;
    int defaultOn;  // 0, 1 or kNewerShellDefault
} kValues[6] = {
    {"OrgClose", IDC_OTHER_CLOSE_PREVIOUS, 0},
    {"ToolTipOn", IDC_OTHER_TOOLTIPS, 1},
    {"DDNokey", IDC_OTHER_DROP_WITHOUT_KEY, kNewerShellDefault},
    {"MenuScb", IDC_OTHER_MENU_SCROLL_BAR, 0},
    {"SFolSingle", IDC_OTHER_SINGLE_CLICK, 1},
    {"AddContext", IDC_OTHER_ADD_CONTEXT, 1},
};

}  // namespace

COtherPage::COtherPage(const PageArgs& args) {
    if (!InsertTabAndCreate(args, DialogProc)) return;
    CreateTooltips();
    AddTool(IDC_OTHER_MENU_SCROLL_BAR, "項目の多いフォルダのメニューを表示して見てください");
    AddTool(IDC_OTHER_ADD_CONTEXT,
            "「フルパス名クリップボードコピー機能」と「Dosプロンプト機能」をコンテキストメニューに付加します");

    int kind = args.window.Context().windowsKind;
    m_newerShell = kind == kWindows98 || kind == kWindows2000;
    for (int i = 0; i < 6; ++i) {
        m_flags[i] = DefaultOf(i);
        args.settings.ReadFlag(kValues[i].name, m_flags[i]);
        m_controls.SetCheck(kValues[i].id, m_flags[i]);
    }
    if (!m_newerShell) m_controls.EnableRange(IDC_OTHER_NEWER_SHELL_GROUP, 2, false);
    UpdateClickLabel();
}

bool COtherPage::DefaultOf(int value) const {
    int on = kValues[value].defaultOn;
    return on == kNewerShellDefault ? m_newerShell : on != 0;
}

INT_PTR COtherPage::OnCommand(int id, int code) {
    switch (id) {
    case IDC_OTHER_SINGLE_CLICK:
        if (code != BN_CLICKED) return 1;
        UpdateClickLabel();
        return 0;
    case IDC_OTHER_REPORT:
        if (code != BN_CLICKED) return 1;
        WriteEnvironmentReport(SettingsWindow().Window(), SettingsWindow().Context().windowsKind);
        return 0;
    default: return 0;
    }
}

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
    for (int i = 0; i < 6; ++i) m_controls.SetCheck(kValues[i].id, DefaultOf(i));
    UpdateClickLabel();
}

void COtherPage::Save(CRegistryKey& settings) {
    // The switches of the newer shell are kept as shown even where they are greyed out.
    for (int i = 0; i < 6; ++i) {
        m_flags[i] = m_controls.IsChecked(kValues[i].id);
        settings.WriteFlag(kValues[i].name, m_flags[i]);
    }
}
