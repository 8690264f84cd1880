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

const char* const kStartTypes[3] = {"CVNMain.exe の直接起動のみ", "右クリック後[Corvane(A)]選択でメニュー起動",
                                    "(ダブル)クリックでメニュー起動"};
const struct {
    const char* text;
    DWORD key;
} kKeys[4] = {{"設定せず", 0}, {"Shift", VK_SHIFT}, {"Ctrl", VK_CONTROL}, {"F12", VK_F12}};
constexpr COLORREF kBlue = RGB(0, 0, 255);
constexpr COLORREF kDarkRed = RGB(128, 0, 0);

}  // namespace


CStartTypePage::CStartTypePage(const PageArgs& args) {
    if (!InsertTabAndCreate(args, DialogProc)) return;
    CreateTooltips();
    AddTool(IDC_STARTTYPE_OPEN_BOTTOM, "チェックしておくと最下位のフォルダはメニューが出ません");
    AddTool(IDC_STARTTYPE_OPEN_NET, "起動が遅い場合もあるので１段１段あける設定を作りました");
    AddTool(IDC_STARTTYPE_DRIVES, "「ドライブメニュー」タブに飛びます");

    m_startType = m_registeredType = DetectStartType();
    args.settings.ReadFlag("OpenBottom", m_openBottom);
    args.settings.ReadFlag("OpenNet", m_openNet);
    args.settings.ReadFlag("OpenPush", m_openPush);
    args.settings.ReadNumber("OpenKey", m_openKey);
    m_controls.SetCheck(IDC_STARTTYPE_OPEN_BOTTOM, m_openBottom);
    m_controls.SetCheck(IDC_STARTTYPE_OPEN_NET, m_openNet);
    m_controls.SetCheck(IDC_STARTTYPE_OPEN_PUSH, m_openPush);

    m_controls.ComboReset(IDC_STARTTYPE_TYPE);
    for (int i = 0; i < 3; ++i) m_controls.ComboInsert(IDC_STARTTYPE_TYPE, i, kStartTypes[i]);
    m_controls.ComboSelect(IDC_STARTTYPE_TYPE, m_startType);
    m_controls.ComboReset(IDC_STARTTYPE_OPEN_KEY);
    for (int i = 0; i < 4; ++i) {
        m_controls.ComboInsert(IDC_STARTTYPE_OPEN_KEY, i, kKeys[i].text);
        m_controls.ComboSetItemData(IDC_STARTTYPE_OPEN_KEY, i, kKeys[i].key);
    }
    SelectKey(m_openKey);
    OnTypeChange();
    UpdatePushLabel();

    m_context = &args.window.Context();
    int kind = m_context->windowsKind;
    if ((kind == kWindowsNT4 || kind == kWindows2000) && !MayChangeStartType(*m_context))
        m_controls.Enable(IDC_STARTTYPE_TYPE, false);
}

void CStartTypePage::SelectKey(DWORD virtualKey) {
    m_controls.ComboSelect(IDC_STARTTYPE_OPEN_KEY, -1);  // a key of no item leaves none selected
    for (int i = 0; i < 4; ++i) {
        if (kKeys[i].key == virtualKey) m_controls.ComboSelect(IDC_STARTTYPE_OPEN_KEY, i);
    }
}

INT_PTR CStartTypePage::OnCommand(int id, int code) {
    switch (id) {
    case IDC_STARTTYPE_TYPE:
        if (code != CBN_SELCHANGE) return 1;
        OnTypeChange();
        return 0;
    case IDC_STARTTYPE_DRIVES:
        if (code != BN_CLICKED) return 1;
        SettingsWindow().Tabs().SelectPage(kTabDriveMenu);
        return 0;
    case IDC_STARTTYPE_OPEN_PUSH:
        if (code != BN_CLICKED) return 1;
        UpdatePushLabel();
        return 0;
    default: return 0;
    }
}

COLORREF CStartTypePage::LabelColor(int id) const {
    if (id == IDC_STARTTYPE_NOTE) return kBlue;
    if (id == IDC_STARTTYPE_DRIVES_NOTE) return kDarkRed;
    return GetSysColor(COLOR_WINDOWTEXT);
}

void CStartTypePage::OnTypeChange() {
    bool doubleClick = m_controls.ComboCurSel(IDC_STARTTYPE_TYPE) == 2;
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
    if (MayChangeStartType(*m_context)) m_controls.ComboSelect(IDC_STARTTYPE_TYPE, 2);
    OnTypeChange();
    m_controls.SetCheck(IDC_STARTTYPE_OPEN_BOTTOM, false);
    m_controls.SetCheck(IDC_STARTTYPE_OPEN_NET, false);
    m_controls.SetCheck(IDC_STARTTYPE_OPEN_PUSH, true);
    UpdatePushLabel();
    SelectKey(VK_F12);

    // The notice is read with this page in front, then the user's own tab comes back.
    CSettingsTabs& tabs = SettingsWindow().Tabs();
    int shown = static_cast<int>(SendMessageA(tabs.TabControl(), TCM_GETCURSEL, 0, 0));
    tabs.SelectPage(kTabStartType);
    InfoBox(SettingsWindow().Window(),
            "ドライブ・フォルダの（ダブル）クリックでメニュー起動にしました。\n"
        "右クリックからメニュー起動をする方法も試してください。");
    tabs.SelectPage(shown);
}

void CStartTypePage::Save(CRegistryKey& settings) {
    m_startType = static_cast<StartType>(m_controls.ComboCurSel(IDC_STARTTYPE_TYPE));
    m_openBottom = m_controls.IsChecked(IDC_STARTTYPE_OPEN_BOTTOM);
    m_openNet = m_controls.IsChecked(IDC_STARTTYPE_OPEN_NET);
    m_openPush = m_controls.IsChecked(IDC_STARTTYPE_OPEN_PUSH);
    int key = m_controls.ComboCurSel(IDC_STARTTYPE_OPEN_KEY);
    m_openKey = key == CB_ERR ? 0 : static_cast<DWORD>(m_controls.ComboItemData(IDC_STARTTYPE_OPEN_KEY, key));

    settings.WriteNumber("StartType", static_cast<DWORD>(m_startType));
    settings.WriteFlag("OpenBottom", m_openBottom);
    settings.WriteFlag("OpenNet", m_openNet);
    settings.WriteFlag("OpenPush", m_openPush);
    settings.WriteNumber("OpenKey", m_openKey);

    if (m_startType == m_registeredType) return;
    if (m_context->windowsKind == kWindowsNT4 && !MayChangeStartType(*m_context)) return;
    SetStartType(*m_context, m_startType, SettingsWindow().Window());
}
