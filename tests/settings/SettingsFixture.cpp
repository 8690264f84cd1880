// Settings window fixture.
#include "SettingsFixture.h"

#include "common/WindowLoop.h"
#include "settings/SettingsPage.h"

namespace {
bool g_loopTimedOut = false;
void CALLBACK LoopTimeout(HWND, UINT, UINT_PTR, DWORD) {
    g_loopTimedOut = true;
    PostQuitMessage(0);
}

bool RunLoopAfter(HWND window, UINT msg, WPARAM wp) {
    g_loopTimedOut = false;
    UINT_PTR timer = SetTimer(nullptr, 0, 10000, LoopTimeout);
    PostMessageA(window, msg, wp, 0);
    RunWindowLoop(window);
    KillTimer(nullptr, timer);
    return !g_loopTimedOut;
}
}  // namespace

HWND SettingsFixture::PageWindow(int index) const { return window->Tabs().Page(index)->Window(); }

bool SettingsFixture::PressAndRunLoop(int buttonId) {
    return RunLoopAfter(Dialog(), WM_COMMAND, MAKEWPARAM(buttonId, BN_CLICKED));
}

bool SettingsFixture::CloseBoxAndRunLoop() { return RunLoopAfter(Dialog(), WM_SYSCOMMAND, SC_CLOSE); }
