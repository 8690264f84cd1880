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

HFONT CSettingsPage::MakeFont(int points, const char* face) {
    m_font = MakePointFont(m_window, points, face);
    return m_font.Get();
}
