// Settings window (template 111).
#include "settings/SettingsWindow.h"

#include <commctrl.h>

#include "AppIds.h"
#include "SettingsWindowIds.h"
#include "common/ErrorReport.h"
#include "common/MessageBoxes.h"
#include "common/RegistryKey.h"
#include "common/Text.h"
#include "common/WindowLoop.h"
#include "product/InstallContext.h"
#include "product/ProductNames.h"
#include "product/Tray.h"
#include "settings/PageTable.h"
#include "settings/SettingsTabs.h"
#include "settings/StartTypePage.h"

namespace {
// A timer's message comes only when nothing is left to paint.
constexpr UINT_PTR kAttachTooltipsTimer = 1;

// Holds a flag for the length of one piece of work.
class CBusy {
public:
    explicit CBusy(bool& flag) : m_flag(flag) { m_flag = true; }
    ~CBusy() { m_flag = false; }
    CBusy(const CBusy&) = delete;
    CBusy& operator=(const CBusy&) = delete;

private:
    bool& m_flag;
};
}  // namespace

CSettingsWindow::CSettingsWindow(HINSTANCE instance, const PageDefinition* pages) {
    if (!CreateFromTemplate(instance, IDD_SETTINGS, nullptr, DialogProc)) return;
    m_context = std::make_unique<CInstallContext>(false);  // it needs no shell folders
    // One tooltip window for the window and its fourteen pages, made with their tools once the window
    // has been painted: each window and each tool costs time at opening.
    m_tooltips.CreateLater(m_window, instance);
    m_tabs = std::make_unique<CSettingsTabs>(instance, *this, IDC_SETTINGS_TABS, pages);
    m_tooltips.Add(IDC_SETTINGS_INSTALL_DEFAULTS, "クリックした後で設定を確認して下さい");
    SetSmallIcon(m_window, instance, IDI_PRODUCT);
}

CSettingsWindow::~CSettingsWindow() {
    m_context.reset();
    m_tabs.reset();
}

bool CSettingsWindow::IsReady() const { return IsCreated() && m_tabs && m_tabs->AllPagesCreated(); }

INT_PTR CSettingsWindow::OnMessage(UINT msg, WPARAM wp, LPARAM lp) {
    // Messages of the dialog's own creation arrive before the tab container exists.
    if (!m_tabs) return msg == WM_CLOSE ? (PostQuitMessage(0), TRUE) : FALSE;
    switch (msg) {
    case WM_CLOSE:
        if (!m_closing && !m_busy) {
            m_closing = true;
            PostQuitMessage(0);
        }
        return TRUE;
    case WM_PAINT:
        if (!m_painted) {
            m_painted = true;
            SetTimer(m_window, kAttachTooltipsTimer, USER_TIMER_MINIMUM, nullptr);
        }
        return FALSE;  // the dialog paints itself
    case WM_TIMER:
        if (wp != kAttachTooltipsTimer) return FALSE;
        KillTimer(m_window, kAttachTooltipsTimer);
        m_tooltips.Attach();
        return TRUE;
    case WM_MOVE: m_tabs->FitCurrentPage(); return 0;
    case WM_NOTIFY: return m_tabs->OnSelectionChange(*reinterpret_cast<NMHDR*>(lp));
    case WM_COMMAND: return OnCommand(LOWORD(wp), HIWORD(wp));
    default: return FALSE;
    }
}

INT_PTR CSettingsWindow::OnCommand(int id, int /*code*/) {
    if (m_closing || m_busy) return 0;
    switch (id) {
    case IDC_SETTINGS_OK:
        m_closing = true;
        if (Apply(true))
            PostQuitMessage(0);
        else
            m_closing = false;  // refused or not written: the user goes on editing
        return 0;
    case IDC_SETTINGS_CANCEL:
        m_closing = true;
        CloseAndRemember();
        PostQuitMessage(0);
        return 0;
    case IDC_SETTINGS_INSTALL_DEFAULTS: {
        CBusy busy(m_busy);
        ResetAllPages();
        return 0;
    }
    default: m_tabs->FitCurrentPage(); return 0;
    }
}

void CSettingsWindow::ResetAllPages() { m_tabs->SetDefaults(); }

bool CSettingsWindow::Apply(bool showMessage) {
    CBusy busy(m_busy);
    if (!m_tabs->Validate() || !SaveAll()) return false;
    NotifyTray();
    PumpMessages();
    if (showMessage) ConfirmAndClose();
    return true;
}

void CSettingsWindow::ConfirmAndClose() {
    ShowWindow(m_window, SW_HIDE);
    InfoBox("設定の書き込みが終了しました");
    CloseAndRemember();
}

namespace {

// Opens the settings key for writing, has write fill it and names any failure in a box; false then.
// Defaults shown in place of values that could not be read must not replace the user's values.
template <typename Write>
bool WriteSettingsKey(HWND owner, bool unreadable, Write write) {
    if (unreadable) {
        ErrorBox(owner,
                 "設定を読み込めなかったため、設定は書き込みませんでした。\n"
                 "HKEY_CURRENT_USER\\Software\\Velden\\Corvane の権限を確認してください。");
        return false;
    }
    CRegistryKey settings(HKEY_CURRENT_USER, kSettingsKeyPath, KEY_SET_VALUE, false);
    if (!settings.IsOpen()) {
        char text[244];
        FormatErrorReport(text, "RegOpenKeyEx", static_cast<DWORD>(settings.OpenResult()));
        char message[400];
        ErrorBox(owner, Format(message, "設定を書き込めませんでした。\n%s", text) ? message : text);
        return false;
    }
    write(settings);
    if (settings.WriteFailed()) {
        ErrorBox(owner, "設定の一部を書き込めませんでした。");
        return false;
    }
    return true;
}

}  // namespace

bool CSettingsWindow::SaveAll() {
    return WriteSettingsKey(m_window, m_tabs->SettingsUnreadable(),
                            [this](CRegistryKey& settings) { m_tabs->Save(settings); });
}

bool WriteDefaultSettings() {
    CInstallContext context(false);  // as the window's: no shell folders
    ShowStartTypeDefaultsNotice();
    bool unreadable = SettingsUnreadable(CRegistryKey(HKEY_CURRENT_USER, kSettingsKeyPath, KEY_QUERY_VALUE, false));
    bool written = WriteSettingsKey(nullptr, unreadable, [&context](CRegistryKey& settings) {
        for (const PageDefinition& page : kSettingsPages) {
            if (page.writeDefaults != nullptr) page.writeDefaults(context, settings);
        }
    });
    if (!written) return false;
    NotifyTrayOfSettings(context.trayHandle);
    PumpMessages();
    return true;
}

void CSettingsWindow::NotifyTray() const { NotifyTrayOfSettings(m_context->trayHandle); }

void CSettingsWindow::CloseAndRemember() {
    {
        CRegistryKey settings(HKEY_CURRENT_USER, kSettingsKeyPath, KEY_SET_VALUE, false);
        settings.WriteNumber("CurPage", static_cast<DWORD>(m_tabs->Current()));
    }
    SendMessageA(m_window, WM_CLOSE, 0, 0);
}

void RunSettingsWindow(HINSTANCE instance) {
    CSettingsWindow* window = new CSettingsWindow(instance);
    if (window->IsReady()) RunWindowLoop(window->Window());
    delete window;
}
