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
    // As Create, but the tooltip window is made only by Attach, and tools added before (this window's
    // and those shared into it) are only noted; Attach adds them in the same order. Making a tooltip
    // window and its tools costs the opening of a window of many pages a tenth of its time under Wine:
    // a control that is a tool gets every message through the tooltip's subclass, which asks the
    // server for the subclass data each time, and a window being built sends its controls hundreds of
    // messages. Nobody can point at a tool before the window is painted.
    void CreateLater(HWND dialog, HINSTANCE instance);
    void Attach();
    // The tools of dialog go into shared's window, which must outlive dialog: a window of many child
    // dialogs makes one tooltip window instead of one each.
    void Share(CTooltips& shared, HWND dialog, HINSTANCE instance);
    void Add(int id, const char* text);
    void Remove(int id);
    HWND Window() { return Owner().m_tooltip; }

private:
    struct HeldTool {
        HWND dialog;
        int id;
        HINSTANCE instance;
        std::string text;
    };

    CTooltips& Owner() { return m_owner != nullptr ? *m_owner : *this; }

    HWND m_dialog = nullptr;
    HWND m_tooltip = nullptr;
    HINSTANCE m_instance = nullptr;
    CTooltips* m_owner = nullptr;  // the tooltips shared into, if any
    bool m_holding = false;        // made by CreateLater and not attached yet
    std::vector<HeldTool> m_held;
};

// A Shift_JIS font of the given points for the screen of window ("ＭＳ Ｐゴシック", "ＭＳ ゴシック").
UniqueFont MakePointFont(HWND window, int points, const char* face, int weight = 0);

// Sets the window's title-bar icon from the icon resource, in the system's small icon size.
void SetSmallIcon(HWND window, HINSTANCE instance, WORD iconId);
