// CSettingsPage: the abstract page of the settings window. A page owns a child dialog inside the tab
// control, loads its values when it is built, resets its controls to the install-time defaults, checks
// its input on OK and writes its values when asked. A page class is one small class with its template.
#pragma once
#include <windows.h>
#include <commctrl.h>

#include "common/DialogControls.h"
#include "common/Handles.h"

class CRegistryKey;

// What the tab container hands every page constructor.
struct PageArgs {
    HINSTANCE instance;
    HWND tabControl;
    int tabIndex;
    const CRegistryKey& settings;  // open for reading, or a key that did not open: then defaults stay
    WORD templateId;
    const char* caption;  // the tab's text
};

class CSettingsPage {
public:
    virtual ~CSettingsPage();  // destroys the child dialog
    CSettingsPage(const CSettingsPage&) = delete;
    CSettingsPage& operator=(const CSettingsPage&) = delete;

    virtual void SetDefaults() {}             // controls to the install-time state; writes nothing
    virtual bool Validate() { return true; }  // a refusing page shows its message and returns false
    virtual void Save(CRegistryKey& /*settings*/) {}

    HWND Window() const { return m_window; }

    // The page's messages, reached through the page class's own instance pointer (PageDialogProc).
    INT_PTR OnMessage(UINT msg, WPARAM wp, LPARAM lp);

protected:
    CSettingsPage() = default;
    // Inserts the tab and creates the hidden child dialog; the page's instance pointer must already
    // be set, since the dialog sends messages while it is created.
    void InsertTabAndCreate(const PageArgs& args, DLGPROC procedure);

    // WM_COMMAND for one control: 0 when the page acted on the notification, 1 when it did not.
    virtual INT_PTR OnCommand(int /*id*/, int /*code*/) { return 0; }
    // Pages that colour their explanatory labels return true, and the text colour of a label id.
    virtual bool ColoursLabels() const { return false; }
    virtual COLORREF LabelColor(int /*id*/) const { return GetSysColor(COLOR_WINDOWTEXT); }

    // Tooltips: one window per page; a tool per control, added again or removed when its text changes.
    void CreateTooltips(HINSTANCE instance);
    void AddTool(int id, const char* text);
    void RemoveTool(int id);
    // A font of the page's own, in points, sized for the screen ("ＭＳ ゴシック" for fixed-pitch lists).
    HFONT MakeFont(int points, const char* face);

    HWND m_window = nullptr;
    CDialogControls m_controls;
    HWND m_tooltip = nullptr;
    HINSTANCE m_instance = nullptr;

private:
    UniqueFont m_font;
};

// The static dialog procedure of a page class: the page object is Page::s_instance.
template <typename Page>
INT_PTR CALLBACK PageDialogProc(HWND, UINT msg, WPARAM wp, LPARAM lp) {
    Page* self = Page::s_instance;
    if (self == nullptr) return 0;
    return self->OnMessage(msg, wp, lp);
}
