// CSettingsTabs: the tab control of the settings window and its pages, one per tab, with the index of
// the page on show and the path of the recent-folders list file.
#pragma once
#include <windows.h>
#include <commctrl.h>

#include "common/IntList.h"

class CRegistryKey;
class CSettingsPage;
class CSettingsWindow;
struct PageDefinition;

// The settings key, opened for reading, exists but could not be read: defaults would stand in for the
// user's values, which must then not be written over.
bool SettingsUnreadable(const CRegistryKey& settings);

class CSettingsTabs {
public:
    // Builds and loads the fourteen pages of the table (the program's own unless a test gives one).
    CSettingsTabs(HINSTANCE instance, CSettingsWindow& window, int tabControlId, const PageDefinition* pages = nullptr);
    virtual ~CSettingsTabs();  // destroys every page
    CSettingsTabs(const CSettingsTabs&) = delete;
    CSettingsTabs& operator=(const CSettingsTabs&) = delete;

    void FitCurrentPage();  // the page of the selected tab covers the tab's display area
    LRESULT OnSelectionChange(const NMHDR& header);
    void SelectPage(int index);  // as if the user had clicked the tab

    void SetDefaults();
    bool Validate();  // stops at the first page that refuses
    void Save(class CRegistryKey& settings);

    int Current() const { return m_current; }
    bool AllPagesCreated() const { return m_allCreated; }
    // The settings key existed but could not be read: the pages show defaults, not the user's values.
    bool SettingsUnreadable() const { return m_settingsUnreadable; }
    int PageCount() const { return m_pages.Count(); }
    CSettingsPage* Page(int index) const { return reinterpret_cast<CSettingsPage*>(m_pages.Item(index)); }
    HWND TabControl() const { return m_tabControl; }
    const char* RecentListPath() const { return m_recentListPath; }

private:
    HWND m_tabControl;
    HINSTANCE m_instance;
    int m_current = 0;
    bool m_allCreated = true;
    bool m_settingsUnreadable = false;
    CIntList m_pages;
    char m_recentListPath[260] = "";
};
