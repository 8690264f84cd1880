// The window base of every dialog-backed object.
#include "common/DialogWindow.h"

#include "common/ErrorReport.h"
#include "common/SystemLibrary.h"
#include "common/WindowLoop.h"

namespace {

// The common controls' classes are registered before the first template, which may hold one, is made.
// comctl32 is loaded here rather than imported: a mode that only asks a question ("notexist", the start
// types) never loads it, and under Wine its loading registers a score of window classes, a round trip
// to the server each.
void NeedCommonControls() {
    static bool loaded = false;
    if (loaded) return;
    loaded = true;
    if (auto initialize = SystemFunctionOf<void(WINAPI*)()>("comctl32.dll", "InitCommonControls")) initialize();
}

}  // namespace

CDialogWindow::~CDialogWindow() { DestroyNow(); }

void CDialogWindow::DestroyNow() {
    if (m_window == nullptr) return;
    // The handle stays set while the window is destroyed: a message without it would adopt the window anew.
    CheckCall(DestroyWindow(m_window), "DestroyWindow");
    m_window = nullptr;
    m_controls.Attach(nullptr);
}

bool CDialogWindow::CreateFromTemplate(HINSTANCE instance, WORD templateId, HWND parent, DLGPROC procedure,
                                       Controls controls) {
    m_instance = instance;
    if (controls == Controls::kCommon) NeedCommonControls();
    HWND window = CreateDialogParamA(instance, MAKEINTRESOURCEA(templateId), parent, procedure, 0);
    if (window == nullptr) {
        ReportLastError("CreateDialogParam");
        m_window = nullptr;  // a window half made and destroyed by the system is no window of ours
        m_controls.Attach(nullptr);
        return false;
    }
    m_window = window;
    m_controls.Attach(window);
    return true;
}

INT_PTR CDialogWindow::Dispatch(HWND window, UINT msg, WPARAM wp, LPARAM lp) {
    if (m_window == nullptr && msg != WM_NCDESTROY) {
        m_window = window;
        m_controls.Attach(window);
    }
    return OnMessage(msg, wp, lp);
}

INT_PTR CDialogWindow::OnMessage(UINT msg, WPARAM wp, LPARAM lp) {
    switch (msg) {
    case WM_COMMAND: return OnCommand(LOWORD(wp), HIWORD(wp));
    case WM_CTLCOLORSTATIC: {
        if (!ColoursLabels()) return FALSE;
        HDC dc = reinterpret_cast<HDC>(wp);
        SetBkColor(dc, GetSysColor(COLOR_BTNFACE));
        SetTextColor(dc, LabelColor(GetDlgCtrlID(reinterpret_cast<HWND>(lp))));
        return reinterpret_cast<INT_PTR>(GetSysColorBrush(COLOR_BTNFACE));
    }
    default: return FALSE;
    }
}

void RunTopLevelWindow(CDialogWindow* window) {
    if (window->IsCreated()) RunWindowLoop(window->Window());
    delete window;
}

CDisabledOpener::CDisabledOpener(HWND opener) : m_opener(opener) {
    if (m_opener != nullptr) EnableWindow(m_opener, FALSE);
}

CDisabledOpener::~CDisabledOpener() {
    if (m_opener == nullptr) return;
    EnableWindow(m_opener, TRUE);
    SetForegroundWindow(m_opener);
}

void RunNestedWindow(HWND opener, CDialogWindow& window) {
    if (!window.IsCreated()) return;
    CDisabledOpener disabled(opener);
    RunWindowLoop(window.Window());
}
