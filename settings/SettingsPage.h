// CSettingsPage: the abstract page of the settings window. A page owns a child dialog inside the tab
// control, loads its values when it is built, resets its controls to the install-time defaults, checks
// its input on OK and writes its values when asked. A page class is one small class with its template,
// a table of its plain values and a table of its commands; only what is particular to the page is code:
//
//     class CXPage : public CDialogClass<CXPage, CSettingsPage> { ... };
//     const PageValue kValues[] = {{"X", IDC_X, ValueKind::kCheck, 1}};
//     CXPage::CXPage(const PageArgs& args) {
//         static const PageCommand commands[] = {{IDC_Y, BN_CLICKED, &CXPage::OnY}};
//         SetCommands(commands);
//         if (!InsertTabAndCreate(args, DialogProc)) return;
//         LoadValues(args.settings, kValues);
//     }
//     void CXPage::WriteDefaults(const CInstallContext&, CRegistryKey& settings) {
//         WriteTableDefaults(settings, kValues);
//     }
//
// WriteDefaults, a static member of every page, writes what the page's SetDefaults followed by its Save
// writes, without the page: the install seeds a new user's settings with it.
#pragma once
#include <windows.h>
#include <commctrl.h>

#include "common/DialogWindow.h"
#include "common/Handles.h"
#include "common/WindowDecor.h"

class CInstallContext;
class CRegistryKey;
class CSettingsPage;
class CSettingsWindow;

// How a number of the settings key is shown in its control and read back from it.
enum class ValueKind : unsigned char {
    kCheck,        // a check box; written as 1 or 0, read by its lowest byte
    kRadio,        // which of the range radio buttons after the group box id is checked; none is -1
    kComboIndex,   // the selected item of a combo box of range items; none is -1
    kComboChoice,  // the choice (of range choices) whose item is selected; none is 0
    kUpDown,       // an up-down's position, 0 to range
    kNumberEdit,   // the digits of an edit box, 0 to range
};

// One plain value of a page: its name in the settings key, its control, how it is shown and its
// install-time default. A value missing or of another type keeps the default, and so does a number
// above the range of an up-down or a number field; a group or combo box shows no choice for a number
// that names none.
struct PageValue {
    const char* name;
    int id;
    ValueKind kind;
    DWORD preset;
    DWORD range = 0;                 // the buttons or items of a choice; the largest number of a field
    const DWORD* choices = nullptr;  // kComboChoice: the number of each item, in the items' order
};

// Writes number as Save writes it after the value's control was set to it: a check as 1 or 0, a choice
// of no button or item as -1 (or 0), a field's number as its digits read back. The install's seed writes
// a page's defaults with it, without making the page.
void WriteAsShown(CRegistryKey& settings, const PageValue& value, DWORD number);
template <size_t N>
void WriteTableDefaults(CRegistryKey& settings, const PageValue (&values)[N]) {
    for (const PageValue& value : values) WriteAsShown(settings, value, value.preset);
}

// One command of a page: a notification of one of its controls and the page's member that acts on it,
// with or without the control's id.
struct PageCommand {
    using Handler = void (CSettingsPage::*)();
    using IdHandler = void (CSettingsPage::*)(int id);

    template <typename Page>
    PageCommand(int id, int code, void (Page::*handler)())
        : id(id), code(code), handler(static_cast<Handler>(handler)) {}
    template <typename Page>
    PageCommand(int id, int code, void (Page::*handler)(int))
        : id(id), code(code), idHandler(static_cast<IdHandler>(handler)) {}

    int id;
    int code;
    Handler handler = nullptr;
    IdHandler idHandler = nullptr;
};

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

    // Controls to the install-time state; writes nothing. The default shows the value table's defaults.
    virtual void SetDefaults();
    virtual bool Validate() { return true; }  // a refusing page shows its message and returns false
    // Writes the page's values; the default writes the value table's values as the controls show them.
    virtual void Save(CRegistryKey& settings);

protected:
    CSettingsPage() = default;
    // Inserts the tab and creates the hidden child dialog; false (already reported) when the template
    // could not be made, and the page must then leave its controls alone.
    bool InsertTabAndCreate(const PageArgs& args, DLGPROC procedure);

    CSettingsWindow& SettingsWindow() const { return *m_settingsWindow; }

    // The page's commands, dispatched by OnCommand: the row of the control and its notification runs its
    // handler (0); another notification of a control in the table answers 1, any other control 0. Set
    // before the window is made, since the page's handlers answer from its first message on.
    template <size_t N>
    void SetCommands(const PageCommand (&commands)[N]) {
        m_commands = commands;
        m_commandCount = static_cast<int>(N);
    }
    // Reads the table's values from the key and shows them; SetDefaults and Save then walk the same
    // table. A combo box is filled before its value is shown.
    template <size_t N>
    void LoadValues(const CRegistryKey& settings, const PageValue (&values)[N]) {
        LoadValues(settings, values, static_cast<int>(N));
    }
    // The default of a value that depends on the machine; the table's own otherwise.
    virtual DWORD DefaultOf(const PageValue& value) const { return value.preset; }
    // The number typed into an edit box, read through 10 bytes: 0 for no digits.
    int NumberIn(int id) const;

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
    INT_PTR OnCommand(int id, int code) override;

    CTooltips m_tooltips;

private:
    void LoadValues(const CRegistryKey& settings, const PageValue* values, int count);
    void ShowValue(const PageValue& value, DWORD number) const;

    const PageValue* m_values = nullptr;
    int m_valueCount = 0;
    const PageCommand* m_commands = nullptr;
    int m_commandCount = 0;
    CSettingsWindow* m_settingsWindow = nullptr;
    UniqueFont m_font;
    int m_fontIds[2] = {};
    int m_fontPoints = 0;
    const char* m_fontFace = nullptr;  // a font still to be set
    bool m_shown = false;
};
