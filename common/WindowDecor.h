// What the program's windows share besides their dialog: tooltips, fonts sized in points, and the small
// icon of the title bar. Label colours live in CDialogWindow.
#pragma once
#include <windows.h>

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
    void Share(const CTooltips& shared, HWND dialog, HINSTANCE instance);
    void Add(int id, const char* text) const;
    void Remove(int id) const;
    HWND Window() const { return m_tooltip; }

private:
    HWND m_dialog = nullptr;
    HWND m_tooltip = nullptr;
    HINSTANCE m_instance = nullptr;
};

// A Shift_JIS font of the given points for the screen of window ("ＭＳ Ｐゴシック", "ＭＳ ゴシック").
UniqueFont MakePointFont(HWND window, int points, const char* face, int weight = 0);

// Sets the window's title-bar icon from the icon resource, in the system's small icon size.
void SetSmallIcon(HWND window, HINSTANCE instance, WORD iconId);
