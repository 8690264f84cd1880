// The floor of the install window's opening time: template 130 shown the way the real window is shown,
// and nothing else. No checks of the machine, no installation context, no fonts or texts of its own:
// whatever "CVNSetup.exe" needs beyond this before its window is visible is the cost of its own logic.
#include <windows.h>

#include "FloorWindow.h"
#include "InstallWindowIds.h"
#include "common/WindowLoop.h"

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int) {
    HWND window = CreateDialogParamA(instance, MAKEINTRESOURCEA(IDD_INSTALL), nullptr, FloorWindowProc, 0);
    if (window == nullptr) return 1;
    RunWindowLoop(window);  // the real window's own loop, which shows it
    DestroyWindow(window);
    return 0;
}
