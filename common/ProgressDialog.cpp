// Progress window (template 131).
#include "common/ProgressDialog.h"

#include "AppIds.h"
#include "ProgressDialogIds.h"
#include "common/DialogControls.h"
#include "common/ErrorReport.h"
#include "common/WindowLoop.h"

CProgressDialog::CProgressDialog(HINSTANCE instance, const char* title) {
    m_window = CreateDialogParamA(instance, MAKEINTRESOURCEA(IDD_PROGRESS), nullptr, EmptyDialogProc, 0);
    CDialogControls controls(m_window);
    controls.ProgressSetRange(IDC_PROGRESS_BAR, 0, 100);
    controls.ProgressSetPos(IDC_PROGRESS_BAR, 0);
    HANDLE icon = LoadImageA(instance, MAKEINTRESOURCEA(IDI_SETUP), IMAGE_ICON, GetSystemMetrics(SM_CXSMICON),
                             GetSystemMetrics(SM_CYSMICON), 0);
    if (icon != nullptr) SendMessageA(m_window, WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(icon));
    CheckCall(SetWindowTextA(m_window, title), "SetWindowText");
    ShowWindow(m_window, SW_SHOWNORMAL);
    UpdateWindow(m_window);
}

CProgressDialog::~CProgressDialog() { CheckCall(DestroyWindow(m_window), "DestroyWindow"); }

void CProgressDialog::SetPosition(int percent) { CDialogControls(m_window).ProgressSetPos(IDC_PROGRESS_BAR, percent); }
