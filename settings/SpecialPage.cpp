// Special page (template 124).
#include "settings/SpecialPage.h"

#include "SpecialPageIds.h"
#include "common/RegistryKey.h"
#include "product/WriteProbe.h"
#include "settings/SettingsWindow.h"

namespace {

const PageValue kValues[] = {
    {"MultiUser", IDC_SPECIAL_MULTI_USER, ValueKind::kCheck, 0},
    {"QES", IDC_SPECIAL_END_ON_SHUTDOWN, ValueKind::kCheck, 0},
};

}  // namespace

CSpecialPage::CSpecialPage(const PageArgs& args) {
    if (!InsertTabAndCreate(args, DialogProc)) return;
    LoadValues(args.settings, kValues);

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

void CSpecialPage::WriteDefaults(const CInstallContext&, CRegistryKey& settings) { WriteTableDefaults(settings, kValues); }
