// Progress window (template 131).
#include "common/ProgressDialog.h"

#include "AppIds.h"
#include "ProgressDialogIds.h"
#include "common/ErrorReport.h"
#include "common/WindowDecor.h"

// When the template cannot be made the constructor stops here: no range, icon or title is set and
// no window is shown.
CProgressDialog::CProgressDialog(HINSTANCE instance, const char* title) {
    if (!CreateFromTemplate(instance, IDD_PROGRESS, nullptr, DialogProc)) return;
    // A range of 0 to 100 lets SetPosition take a percentage as it is.
    m_controls.ProgressSetRange(IDC_PROGRESS_BAR, 0, 100);
    m_controls.ProgressSetPos(IDC_PROGRESS_BAR, 0);
    SetSmallIcon(m_window, instance, IDI_SETUP);
    CheckCall(SetWindowTextA(m_window, title), "SetWindowText");
    ShowWindow(m_window, SW_SHOWNORMAL);
    UpdateWindow(m_window);
}

void CProgressDialog::SetPosition(int percent) { m_controls.ProgressSetPos(IDC_PROGRESS_BAR, percent); }
