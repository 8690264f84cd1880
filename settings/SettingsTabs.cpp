// Tab container of the settings window.
#include "settings/SettingsTabs.h"

#include "common/ErrorReport.h"
#include "common/RegistryKey.h"
#include "common/Text.h"
#include "lists/ListFiles.h"
#include "product/ProductNames.h"
#include "settings/PageTable.h"
#include "settings/SettingsPage.h"
#include "settings/SettingsWindow.h"

// Only a key that exists but failed to open counts; a key that does not exist yet is not
// unreadable, so the pages' defaults may later be written.
bool SettingsUnreadable(const CRegistryKey& settings) {
    return !settings.IsOpen() && settings.OpenResult() != ERROR_FILE_NOT_FOUND;
}

CSettingsTabs::CSettingsTabs(HINSTANCE instance, CSettingsWindow& window, int tabControlId, const PageDefinition* pages)
    : m_tabControl(GetDlgItem(window.Window(), tabControlId)), m_instance(instance) {
    LONG style = GetWindowLongA(m_tabControl, GWL_STYLE);
    SetLastError(0);  // the old style is the result, so only a set error means failure
    if (SetWindowLongA(m_tabControl, GWL_STYLE, style | TCS_HOTTRACK) == 0 && GetLastError() != 0)
        ReportLastError("SetWindowLong");

    CRegistryKey settings(HKEY_CURRENT_USER, kSettingsKeyPath, KEY_QUERY_VALUE, false);
    m_settingsUnreadable = ::SettingsUnreadable(settings);
    for (int i = 0; i < kSettingsTabCount; ++i) {
        // A null table selects the program's own kSettingsPages; either table must hold at least
        // kSettingsTabCount entries.
        const PageDefinition& page = (pages != nullptr ? pages : kSettingsPages)[i];
        PageArgs args = {instance, m_tabControl, i, settings, page.templateId, page.caption, window};
        CSettingsPage* made = page.create(args);
        // CIntList holds each page as an integer that Page() casts back; the destructor deletes
        // every stored page.
        m_pages.Add(reinterpret_cast<intptr_t>(made));
        // A page that failed to be made is still stored, so indices keep matching tabs and the
        // destructor still deletes it; AllPagesCreated then reports false.
        if (!made->IsCreated()) m_allCreated = false;
    }
    DWORD stored = 0;
    if (settings.ReadNumber("CurPage", stored)) m_current = static_cast<int>(stored);
    // With no CurPage value m_current stays 0; a stored 20 with fourteen pages fails the range
    // test and also becomes 0.
    if (m_current < 0 || m_current >= m_pages.Count()) m_current = 0;  // not a page: the first tab
    char recordDir[260] = "";
    // A failed read empties the buffer, so ListFilePathIn never gets partial text.
    if (!settings.ReadText("RecordDir", sizeof recordDir, recordDir)) recordDir[0] = '\0';
    ListFilePathIn(recordDir, kRecentListName, m_recentListPath);

    // TCM_SETCURSEL sends no TCN_SELCHANGE, so the chosen page has to be sized and shown here by
    // hand.
    SendMessageA(m_tabControl, TCM_SETCURSEL, m_current, 0);
    FitCurrentPage();  // the page on show covers the tab's area before the window first appears
    ShowWindow(Page(m_current)->Window(), SW_SHOW);
}

CSettingsTabs::~CSettingsTabs() {
    for (int i = 0; i < m_pages.Count(); ++i) delete Page(i);
}

void CSettingsTabs::FitCurrentPage() {
    RECT area;
    if (!CheckCall(GetClientRect(m_tabControl, &area), "GetClientRect")) return;
    // With FALSE the tab control shrinks the rectangle from its whole area to the display area
    // below the tabs.
    SendMessageA(m_tabControl, TCM_ADJUSTRECT, FALSE, reinterpret_cast<LPARAM>(&area));
    // The control's selection is read, not m_current, so after SelectPage's TCM_SETCURSEL the
    // newly chosen page is the one sized; no selection (-1) moves nothing.
    int selected = static_cast<int>(SendMessageA(m_tabControl, TCM_GETCURSEL, 0, 0));
    if (selected < 0 || selected >= m_pages.Count()) return;
    MoveWindow(Page(selected)->Window(), area.left, area.top, area.right - area.left, area.bottom - area.top, TRUE);
}

LRESULT CSettingsTabs::OnSelectionChange(const NMHDR& header) {
    // Every WM_NOTIFY of the window arrives here; any other control or code is left unhandled with
    // 1.
    if (header.hwndFrom != m_tabControl || header.code != static_cast<UINT>(TCN_SELCHANGE)) return 1;
    // The old page is hidden through m_current before it is replaced.
    ShowWindow(Page(m_current)->Window(), SW_HIDE);
    FitCurrentPage();
    int selected = static_cast<int>(SendMessageA(m_tabControl, TCM_GETCURSEL, 0, 0));
    // An invalid selection keeps m_current, so the old page is shown again.
    if (selected >= 0 && selected < m_pages.Count()) m_current = selected;
    ShowWindow(Page(m_current)->Window(), SW_SHOW);
    return 0;
}

void CSettingsTabs::SelectPage(int index) {
    SendMessageA(m_tabControl, TCM_SETCURSEL, index, 0);
    // A header naming the tab control and TCN_SELCHANGE passes the check in OnSelectionChange.
    NMHDR header = {m_tabControl, static_cast<UINT_PTR>(GetDlgCtrlID(m_tabControl)), static_cast<UINT>(TCN_SELCHANGE)};
    OnSelectionChange(header);
}

void CSettingsTabs::SetDefaults() {
    for (int i = 0; i < m_pages.Count(); ++i) Page(i)->SetDefaults();
}

bool CSettingsTabs::Validate() {
    for (int i = 0; i < m_pages.Count(); ++i) {
        // Later pages are not checked once one refuses, and Apply then saves nothing.
        if (!Page(i)->Validate()) return false;
    }
    return true;
}

void CSettingsTabs::Save(CRegistryKey& settings) {
    // Every page writes into the one key; the caller checks the key's WriteFailed afterwards.
    for (int i = 0; i < m_pages.Count(); ++i) Page(i)->Save(settings);
}
