// CSettingsPage: the abstract page of the settings window. A page owns a child dialog inside the tab
// control, loads its values when it is built, resets its controls to the install-time defaults, checks
// its input on OK and writes its values when asked. A page class is one small class with its template:
//
//     class CXPage : public CDialogClass<CXPage, CSettingsPage> { ... };
//     CXPage::CXPage(const PageArgs& args) { if (!InsertTabAndCreate(args, DialogProc)) return; ... }
#pragma once
#include <windows.h>
#include <commctrl.h>

#include "common/DialogWindow.h"
#include "common/Handles.h"
#include "common/WindowDecor.h"

class CRegistryKey;
class CSettingsWindow;

// What the tab container hands every page constructor.
struct PageArgs {
    HINSTANCE instance;
    HWND tabControl;
    int tabIndex;
    const CRegistryKey& settings;  // open for reading, or a key that did not open: then defaults stay
    WORD templateId;
    const char* caption;      // the tab's text
    CSettingsWindow& window;  // context, tabs and the window handle; it outlives every page
};

class CSettingsPage : public CDialogWindow {
public:
    ~CSettingsPage() override { DestroyNow(); }  // the page's window before its font

    virtual void SetDefaults() {}             // controls to the install-time state; writes nothing
    virtual bool Validate() { return true; }  // a refusing page shows its message and returns false
    virtual void Save(CRegistryKey& /*settings*/) {}

protected:
    CSettingsPage() = default;
    // Inserts the tab and creates the hidden child dialog; false (already reported) when the template
    // could not be made, and the page must then leave its controls alone.
    bool InsertTabAndCreate(const PageArgs& args, DLGPROC procedure);

    CSettingsWindow& SettingsWindow() const { return *m_settingsWindow; }

    // Tooltips of the page: a tool per control, in the settings window's tooltip window.
    void CreateTooltips();
    void AddTool(int id, const char* text) { m_tooltips.Add(id, text); }
    void RemoveTool(int id) { m_tooltips.Remove(id); }
    // A font of the page's own for one or two of its controls, in points, sized for the screen ("ＭＳ ゴシ
    // ック" for fixed-pitch lists). It is made and set when the page is first shown: under Wine the first
    // use of a face or size costs the window's opening a millisecond or more, for a page the user may
    // never look at. The page keeps it until it is destroyed.
    void SetFontWhenShown(int id, int points, const char* face, int secondId = 0);

    // Called once, when the page is first shown, after its font was set: a page whose values live in its
    // members shows them in its controls here, so that filling pages nobody looks at costs the
    // window's opening nothing. Until then SetDefaults and Save work on the members alone.
    virtual void OnFirstShow() {}
    bool HasBeenShown() const { return m_shown; }

    INT_PTR OnMessage(UINT msg, WPARAM wp, LPARAM lp) override;

    CTooltips m_tooltips;

private:
    CSettingsWindow* m_settingsWindow = nullptr;
    UniqueFont m_font;
    int m_fontIds[2] = {};
    int m_fontPoints = 0;
    const char* m_fontFace = nullptr;  // a font still to be set
    bool m_shown = false;
};
