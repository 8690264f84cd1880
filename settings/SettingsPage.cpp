// The page framework shared by every settings page.
#include "settings/SettingsPage.h"

bool CSettingsPage::InsertTabAndCreate(const PageArgs& args, DLGPROC procedure) {
    m_settingsWindow = &args.window;
    TCITEMA item = {};
    item.mask = TCIF_TEXT;
    item.pszText = const_cast<char*>(args.caption);
    SendMessageA(args.tabControl, TCM_INSERTITEMA, args.tabIndex, reinterpret_cast<LPARAM>(&item));
    return CreateFromTemplate(args.instance, args.templateId, args.tabControl, procedure);
}

HFONT CSettingsPage::MakeFont(int points, const char* face) {
    m_font = MakePointFont(m_window, points, face);
    return m_font.Get();
}
