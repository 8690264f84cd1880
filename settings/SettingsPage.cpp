// The page framework shared by every settings page.
#include "settings/SettingsPage.h"

#include "settings/SettingsWindow.h"

bool CSettingsPage::InsertTabAndCreate(const PageArgs& args, DLGPROC procedure) {
    m_settingsWindow = &args.window;
    TCITEMA item = {};
    item.mask = TCIF_TEXT;
    item.pszText = const_cast<char*>(args.caption);
    SendMessageA(args.tabControl, TCM_INSERTITEMA, args.tabIndex, reinterpret_cast<LPARAM>(&item));
    return CreateFromTemplate(args.instance, args.templateId, args.tabControl, procedure);
}

void CSettingsPage::CreateTooltips() { m_tooltips.Share(m_settingsWindow->Tooltips(), m_window, m_instance); }

void CSettingsPage::SetFontWhenShown(int id, int points, const char* face, int secondId) {
    m_fontIds[0] = id;
    m_fontIds[1] = secondId;
    m_fontPoints = points;
    m_fontFace = face;
}

INT_PTR CSettingsPage::OnMessage(UINT msg, WPARAM wp, LPARAM lp) {
    if (msg == WM_SHOWWINDOW && wp && !m_shown) {
        m_shown = true;
        if (m_fontFace != nullptr) {
            m_font = MakePointFont(m_window, m_fontPoints, m_fontFace);
            m_fontFace = nullptr;
            for (int id : m_fontIds)
                if (id != 0) m_controls.SetFont(id, m_font.Get(), true);
        }
        OnFirstShow();
    }
    return CDialogWindow::OnMessage(msg, wp, lp);
}
