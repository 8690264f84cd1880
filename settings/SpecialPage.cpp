// Special page (template 124).
#include "settings/SpecialPage.h"

#include "SpecialPageIds.h"
#include "common/RegistryKey.h"
#include "product/ShellRegistration.h"
#include "product/WriteProbe.h"
#include "settings/SettingsWindow.h"

CSpecialPage::CSpecialPage(const PageArgs& args) {
    if (!InsertTabAndCreate(args, DialogProc)) return;
    args.settings.ReadFlag("MultiUser", m_multiUser);
    args.settings.ReadFlag("QES", m_endOnShutdown);
    m_controls.SetCheck(IDC_SPECIAL_MULTI_USER, m_multiUser);
    m_controls.SetCheck(IDC_SPECIAL_END_ON_SHUTDOWN, m_endOnShutdown);

    // The tray's entry for other users goes where the start type goes: a user of Windows NT 4.0 who may
    // not write the shell keys cannot have it.
    if (!MayChangeStartType(args.window.Context())) {
        m_controls.Enable(IDC_SPECIAL_MULTI_USER_NOTE, false);
        m_controls.SetCheck(IDC_SPECIAL_MULTI_USER, false);
        m_controls.Enable(IDC_SPECIAL_MULTI_USER, false);
    }
}

COLORREF CSpecialPage::LabelColor(int id) const {
    if (id == IDC_SPECIAL_MULTI_USER_NOTE || id == IDC_SPECIAL_SHUTDOWN_NOTE) return RGB(128, 0, 0);
    return GetSysColor(COLOR_WINDOWTEXT);
}

void CSpecialPage::SetDefaults() {
    m_controls.SetCheck(IDC_SPECIAL_MULTI_USER, false);
    m_controls.SetCheck(IDC_SPECIAL_END_ON_SHUTDOWN, false);
}

void CSpecialPage::Save(CRegistryKey& settings) {
    m_multiUser = m_controls.IsChecked(IDC_SPECIAL_MULTI_USER);
    m_endOnShutdown = m_controls.IsChecked(IDC_SPECIAL_END_ON_SHUTDOWN);
    settings.WriteFlag("MultiUser", m_multiUser);
    settings.WriteFlag("QES", m_endOnShutdown);
}
