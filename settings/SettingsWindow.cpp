// Settings window (template 111).
#include "settings/SettingsWindow.h"

#include <commctrl.h>

#include "AppIds.h"
#include "SettingsWindowIds.h"
#include "common/ErrorReport.h"
#include "common/MessageBoxes.h"
#include "common/RegistryKey.h"
#include "common/WindowLoop.h"
#include "install/InstallContext.h"
#include "settings/SettingsTabs.h"

CSettingsWindow* CSettingsWindow::s_instance = nullptr;

namespace {
constexpr UINT kSettingsChanged = WM_USER + 2;  // the tray takes up the new settings
}

CSettingsWindow::CSettingsWindow(HINSTANCE instance, const PageDefinition* pages) {
    m_window = CreateDialogParamA(instance, MAKEINTRESOURCEA(IDD_SETTINGS), nullptr, DialogProc, 0);
    s_instance = this;
    m_context = std::make_unique<CInstallContext>();
    m_tabs = std::make_unique<CSettingsTabs>(instance, m_window, IDC_SETTINGS_TABS, pages);

    HWND tooltip = CreateWindowExA(0, TOOLTIPS_CLASSA, nullptr, TTS_ALWAYSTIP, CW_USEDEFAULT, CW_USEDEFAULT,
                                   CW_USEDEFAULT, CW_USEDEFAULT, m_window, nullptr, instance, nullptr);
    TTTOOLINFOA tool = {};
    tool.cbSize = TTTOOLINFOA_V2_SIZE;
    tool.uFlags = TTF_IDISHWND | TTF_SUBCLASS;
    tool.hwnd = m_window;
    tool.uId = reinterpret_cast<UINT_PTR>(GetDlgItem(m_window, IDC_SETTINGS_INSTALL_DEFAULTS));
    tool.hinst = instance;
    tool.lpszText = const_cast<char*>("クリックした後で設定を確認して下さい");
    SendMessageA(tooltip, TTM_ADDTOOLA, 0, reinterpret_cast<LPARAM>(&tool));

    HANDLE icon = LoadImageA(instance, MAKEINTRESOURCEA(IDI_PRODUCT), IMAGE_ICON, GetSystemMetrics(SM_CXSMICON),
                             GetSystemMetrics(SM_CYSMICON), 0);
    if (icon != nullptr) SendMessageA(m_window, WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(icon));
}

CSettingsWindow::~CSettingsWindow() {
    m_context.reset();
    m_tabs.reset();
    CheckCall(DestroyWindow(m_window), "DestroyWindow");
    s_instance = nullptr;
}

INT_PTR CALLBACK CSettingsWindow::DialogProc(HWND, UINT msg, WPARAM wp, LPARAM lp) {
    CSettingsWindow* self = s_instance;
    // Messages of the dialog's own creation arrive before the tab container exists.
    if (self == nullptr || !self->m_tabs) return msg == WM_CLOSE ? (PostQuitMessage(0), TRUE) : FALSE;
    switch (msg) {
    case WM_CLOSE: PostQuitMessage(0); return TRUE;
    case WM_MOVE: self->m_tabs->FitCurrentPage(); return 0;
    case WM_NOTIFY: return self->m_tabs->OnSelectionChange(*reinterpret_cast<NMHDR*>(lp));
    case WM_COMMAND: return self->OnCommand(LOWORD(wp));
    default: return FALSE;
    }
}

INT_PTR CSettingsWindow::OnCommand(int id) {
    switch (id) {
    case IDC_SETTINGS_OK:
        if (Apply(true)) PostQuitMessage(0);
        return 0;
    case IDC_SETTINGS_CANCEL:
        CloseAndRemember();
        PostQuitMessage(0);
        return 0;
    case IDC_SETTINGS_INSTALL_DEFAULTS: ResetAllPages(); return 0;
    default: m_tabs->FitCurrentPage(); return 0;
    }
}

void CSettingsWindow::ResetAllPages() { m_tabs->SetDefaults(); }

bool CSettingsWindow::Apply(bool showMessage) {
    if (!m_tabs->Validate()) return false;
    {
        CRegistryKey settings(HKEY_CURRENT_USER, kSettingsKeyPath, KEY_SET_VALUE, false);
        m_tabs->Save(settings);
    }
    if (m_context->trayHandle != nullptr) SendMessageA(m_context->trayHandle, kSettingsChanged, 10, 0);
    PumpMessages();
    if (showMessage) {
        ShowWindow(m_window, SW_HIDE);
        InfoBox("設定の書き込みが終了しました");
        CloseAndRemember();
    }
    return true;
}

void CSettingsWindow::CloseAndRemember() {
    {
        CRegistryKey settings(HKEY_CURRENT_USER, kSettingsKeyPath, KEY_SET_VALUE, false);
        settings.WriteNumber("CurPage", static_cast<DWORD>(m_tabs->Current()));
    }
    SendMessageA(m_window, WM_CLOSE, 0, 0);
}

void RunSettingsWindow(HINSTANCE instance) {
    CSettingsWindow* window = new CSettingsWindow(instance);
    RunWindowLoop(window->Window());
    delete window;
}
