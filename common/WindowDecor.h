// What the program's windows share besides their dialog: tooltips, fonts sized in points, and the small
// icon of the title bar. Label colours live in CDialogWindow.
#pragma once
#include <windows.h>

#include <string>
#include <vector>

#include "common/Handles.h"

// One tooltip window per dialog; a tool per control, added again or removed when its text changes.
class CTooltips {
public:
    CTooltips() = default;
    CTooltips(const CTooltips&) = delete;
    CTooltips& operator=(const CTooltips&) = delete;

    void Create(HWND dialog, HINSTANCE instance);  // owned by the dialog, destroyed with it
    // The tools of dialog go into shared's window, which must outlive dialog: a window of many child
    // dialogs makes one tooltip window instead of one each.
    void Share(CTooltips& shared, HWND dialog, HINSTANCE instance);
    void Add(int id, const char* text);
    void Remove(int id);
    HWND Window() const { return m_tooltip; }

    // Between Hold and Release, tools (this window's and those shared into it) are only noted, and
    // Release adds them in the same order. A control that is a tool gets every message through the
    // tooltip's subclass, which under Wine asks the server for the subclass data each time, and a
    // window being built sends its controls hundreds of messages: holding made the settings window
    // open a sixth faster.
    void Hold() { m_holding = true; }
    void Release();

private:
    struct HeldTool {
        HWND dialog;
        HWND control;
        HINSTANCE instance;
        std::string text;
    };

    CTooltips& Owner() { return m_owner != nullptr ? *m_owner : *this; }

    HWND m_dialog = nullptr;
    HWND m_tooltip = nullptr;
    HINSTANCE m_instance = nullptr;
    CTooltips* m_owner = nullptr;  // the tooltips shared into, if any
    bool m_holding = false;
    std::vector<HeldTool> m_held;
};

// A Shift_JIS font of the given points for the screen of window ("ＭＳ Ｐゴシック", "ＭＳ ゴシック").
UniqueFont MakePointFont(HWND window, int points, const char* face, int weight = 0);

// Sets the window's title-bar icon from the icon resource, in the system's small icon size.
void SetSmallIcon(HWND window, HINSTANCE instance, WORD iconId);
