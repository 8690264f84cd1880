// Start type page (template 112).
#include "settings/StartTypePage.h"

#include "StartTypePageIds.h"
#include "common/MessageBoxes.h"
#include "common/RegistryKey.h"
#include "product/InstallContext.h"
#include "product/ShellRegistration.h"
#include "product/WriteProbe.h"
#include "settings/PageTable.h"
#include "settings/SettingsTabs.h"
#include "settings/SettingsWindow.h"

namespace {

// Item order is the StartType order: the constructor selects the detected type by index, Save
// casts the selection back, and index 2 is the type OnTypeChange treats as double-click.
const char* const kStartTypes[3] = {"CVNMain.exe の直接起動のみ", "右クリック後[Corvane(A)]選択でメニュー起動",
                                    "(ダブル)クリックでメニュー起動"};
// Parallel to kKeys: item i shows kKeyNames[i] and carries kKeys[i] as its data, with 0 for no
// key.
const char* const kKeyNames[4] = {"設定せず", "Shift", "Ctrl", "F12"};
const DWORD kKeys[4] = {0, VK_SHIFT, VK_CONTROL, VK_F12};

// The click conditions are saved as shown, also while the start type greys them out.
const PageValue kValues[] = {
    {"OpenBottom", IDC_STARTTYPE_OPEN_BOTTOM, ValueKind::kCheck, 0},
    {"OpenNet", IDC_STARTTYPE_OPEN_NET, ValueKind::kCheck, 0},
    {"OpenPush", IDC_STARTTYPE_OPEN_PUSH, ValueKind::kCheck, 1},
    {"OpenKey", IDC_STARTTYPE_OPEN_KEY, ValueKind::kComboChoice, VK_F12, 4, kKeys},  // a key of no item: none
};
constexpr COLORREF kBlue = RGB(0, 0, 255);
constexpr COLORREF kDarkRed = RGB(128, 0, 0);

// Every round of install-time defaults tells the user the start type it chose.
void ShowDefaultsNotice(HWND owner) {
    InfoBox(owner,
            "ドライブ・フォルダの（ダブル）クリックでメニュー起動にしました。\n"
            "右クリックからメニュー起動をする方法も試してください。");
}

// The shell registration of the chosen start type, when it changed and the user may change it.
void RegisterStartType(const CInstallContext& context, StartType chosen, StartType registered, HWND owner) {
    // An unchanged type leads to no registration call.
    if (chosen == registered) return;
    // Only Windows NT 4.0 without the right is skipped; on other kinds SetStartType runs even
    // where MayChangeStartType is false.
    if (context.windowsKind == kWindowsNT4 && !MayChangeStartType(context)) return;
    SetStartType(context, chosen, owner);
}

}  // namespace

CStartTypePage::CStartTypePage(const PageArgs& args) {
    static const PageCommand commands[] = {
        {IDC_STARTTYPE_TYPE, CBN_SELCHANGE, &CStartTypePage::OnTypeChange},
        {IDC_STARTTYPE_DRIVES, BN_CLICKED, &CStartTypePage::ShowDrivePage},
        {IDC_STARTTYPE_OPEN_PUSH, BN_CLICKED, &CStartTypePage::UpdatePushLabel},
    };
    SetCommands(commands);
    // A page that failed to be made gets no tools, items or values.
    if (!InsertTabAndCreate(args, DialogProc)) return;
    CreateTooltips();
    AddTool(IDC_STARTTYPE_OPEN_BOTTOM, "チェックしておくと最下位のフォルダはメニューが出ません");
    AddTool(IDC_STARTTYPE_OPEN_NET, "起動が遅い場合もあるので１段１段あける設定を作りました");
    AddTool(IDC_STARTTYPE_DRIVES, "「ドライブメニュー」タブに飛びます");

    // The detected type picks the first selection and is kept to compare against in Save.
    m_registeredType = DetectStartType();
    m_controls.ComboReset(IDC_STARTTYPE_TYPE);
    for (int i = 0; i < 3; ++i) m_controls.ComboInsert(IDC_STARTTYPE_TYPE, i, kStartTypes[i]);
    m_controls.ComboSelect(IDC_STARTTYPE_TYPE, m_registeredType);
    m_controls.ComboReset(IDC_STARTTYPE_OPEN_KEY);
    for (int i = 0; i < 4; ++i) {
        m_controls.ComboInsert(IDC_STARTTYPE_OPEN_KEY, i, kKeyNames[i]);
        // The item data lets the kComboChoice value find and store key codes, not positions.
        m_controls.ComboSetItemData(IDC_STARTTYPE_OPEN_KEY, i, kKeys[i]);
    }
    // Values are loaded only after the key combo is filled, since loading selects one of its
    // items.
    LoadValues(args.settings, kValues);
    // These two bring the greyed controls and the label into line with the loaded values.
    OnTypeChange();
    UpdatePushLabel();

    m_context = &args.window.Context();
    int kind = m_context->windowsKind;
    // Only NT 4.0 and 2000 grey out the type; the greyed selection is still saved.
    if ((kind == kWindowsNT4 || kind == kWindows2000) && !MayChangeStartType(*m_context))
        m_controls.Enable(IDC_STARTTYPE_TYPE, false);
}

// SelectPage hides this page and shows the drive menu tab as if clicked.
void CStartTypePage::ShowDrivePage() { SettingsWindow().Tabs().SelectPage(kTabDriveMenu); }

COLORREF CStartTypePage::LabelColor(int id) const {
    if (id == IDC_STARTTYPE_NOTE) return kBlue;
    if (id == IDC_STARTTYPE_DRIVES_NOTE) return kDarkRed;
    return GetSysColor(COLOR_WINDOWTEXT);
}

void CStartTypePage::OnTypeChange() {
    bool doubleClick = m_controls.ComboCurSel(IDC_STARTTYPE_TYPE) == 2;
    // The ids from IDC_STARTTYPE_NOTE to IDC_STARTTYPE_OPEN_KEY must be consecutive; all are
    // enabled only for index 2.
    for (int id = IDC_STARTTYPE_NOTE; id <= IDC_STARTTYPE_OPEN_KEY; ++id) m_controls.Enable(id, doubleClick);
    if (doubleClick)
        AddTool(IDC_STARTTYPE_TYPE, "ＯＳのバージョンと設定によってはシングルクリックでいい場合もあります");
    else
        RemoveTool(IDC_STARTTYPE_TYPE);
}

void CStartTypePage::UpdatePushLabel() {
    bool held = m_controls.IsChecked(IDC_STARTTYPE_OPEN_PUSH);
    m_controls.SetText(IDC_STARTTYPE_OPEN_PUSH, held ? "押していた場合" : "押していない場合");
}

void CStartTypePage::SetDefaults() {
    // Without the right the type stays as shown; OnTypeChange then follows whichever type is
    // selected.
    if (MayChangeStartType(*m_context)) m_controls.ComboSelect(IDC_STARTTYPE_TYPE, 2);
    OnTypeChange();
    CSettingsPage::SetDefaults();
    // The label is updated after the base defaults, since OpenPush's default of 1 changes its
    // check.
    UpdatePushLabel();

    // The notice is read with this page in front, then the user's own tab comes back.
    CSettingsTabs& tabs = SettingsWindow().Tabs();
    // The control's selection is kept, e.g. tab 5: this tab is shown for the box, then tab 5 comes
    // back.
    int shown = static_cast<int>(SendMessageA(tabs.TabControl(), TCM_GETCURSEL, 0, 0));
    tabs.SelectPage(kTabStartType);
    ShowDefaultsNotice(SettingsWindow().Window());
    tabs.SelectPage(shown);
}

void CStartTypePage::Save(CRegistryKey& settings) {
    // The start type lives in the shell registration; the settings keep a copy of it.
    auto startType = static_cast<StartType>(m_controls.ComboCurSel(IDC_STARTTYPE_TYPE));
    // The copy is written before the table values, and the shell registration runs last.
    settings.WriteNumber("StartType", static_cast<DWORD>(startType));
    CSettingsPage::Save(settings);
    // The comparison is with the type detected when the page was made, not with the last value
    // saved.
    RegisterStartType(*m_context, startType, m_registeredType, SettingsWindow().Window());
}

void CStartTypePage::WriteDefaults(const CInstallContext& context, CRegistryKey& settings) {
    StartType registered = DetectStartType();
    // Without the right the registered type is kept, so RegisterStartType finds no change and does
    // nothing.
    StartType chosen = MayChangeStartType(context) ? kStartTypeVerbDefault : registered;
    settings.WriteNumber("StartType", static_cast<DWORD>(chosen));
    WriteTableDefaults(settings, kValues);
    RegisterStartType(context, chosen, registered, nullptr);
}

// No window exists on this path, so the box has no owner.
void ShowStartTypeDefaultsNotice() { ShowDefaultsNotice(nullptr); }
