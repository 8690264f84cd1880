// What a user sees of a window: the tooltip of a control, the colour of a label's text, and whether the
// window's loop ends after a message.
#pragma once
#include <windows.h>

#include <string>

// The tooltip text a control of a dialog shows when the pointer rests on it; "" when it has none.
std::string TooltipOf(HWND dialog, int id);

// The text colour the dialog gives a static control when it paints it.
COLORREF LabelTextColor(HWND dialog, int id);

// Posts msg to window and runs the program's window loop; true when the loop ended by itself within ten
// seconds (the window posted the quit message).
bool RunLoopAfter(HWND window, UINT msg, WPARAM wp);
