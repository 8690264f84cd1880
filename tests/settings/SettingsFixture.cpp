// Settings window fixture.
#include "SettingsFixture.h"

#include "settings/SettingsPage.h"

// The index counts pages in the order of the window's tabs.
HWND SettingsFixture::PageWindow(int index) const { return window->Tabs().Page(index)->Window(); }

bool SettingsFixture::PressAndRunLoop(int buttonId) {
    // The click arrives as the BN_CLICKED WM_COMMAND a real button sends.
    return RunLoopAfter(Dialog(), WM_COMMAND, MAKEWPARAM(buttonId, BN_CLICKED));
}

bool SettingsFixture::CloseBoxAndRunLoop() { return RunLoopAfter(Dialog(), WM_SYSCOMMAND, SC_CLOSE); }
