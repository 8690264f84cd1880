// CSettingsWindow: the tabbed settings dialog of "set". The install uses the same object unshown to
// write a complete set of values. One exists per process; the pages reach it through Instance().
#pragma once
#include <windows.h>

#include <memory>

class CInstallContext;
class CSettingsTabs;
struct PageDefinition;

class CSettingsWindow {
public:
    // Built hidden, every page loaded; pages is for tests that need a page of their own.
    explicit CSettingsWindow(HINSTANCE instance, const PageDefinition* pages = nullptr);
    virtual ~CSettingsWindow();  // context, then pages, then the dialog
    CSettingsWindow(const CSettingsWindow&) = delete;
    CSettingsWindow& operator=(const CSettingsWindow&) = delete;

    static CSettingsWindow* Instance() { return s_instance; }

    void ResetAllPages();          // "インストール時の設定": every page's defaults, nothing written
    bool Apply(bool showMessage);  // the OK sequence; false when a page refused
    void CloseAndRemember();       // writes CurPage and closes

    HWND Window() const { return m_window; }
    CInstallContext& Context() { return *m_context; }
    CSettingsTabs& Tabs() { return *m_tabs; }

private:
    static INT_PTR CALLBACK DialogProc(HWND, UINT msg, WPARAM wp, LPARAM lp);
    INT_PTR OnCommand(int id);

    static CSettingsWindow* s_instance;
    HWND m_window = nullptr;
    std::unique_ptr<CInstallContext> m_context;
    std::unique_ptr<CSettingsTabs> m_tabs;
};

// The "set" mode.
void RunSettingsWindow(HINSTANCE instance);
