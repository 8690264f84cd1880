// Settings window fixture.
#include "SettingsFixture.h"

#include "settings/SettingsPage.h"

HWND SettingsFixture::PageWindow(int index) const { return window->Tabs().Page(index)->Window(); }

bool SettingsFixture::PressAndRunLoop(int buttonId) {
    return RunLoopAfter(Dialog(), WM_COMMAND, MAKEWPARAM(buttonId, BN_CLICKED));
}

bool SettingsFixture::CloseBoxAndRunLoop() { return RunLoopAfter(Dialog(), WM_SYSCOMMAND, SC_CLOSE); }

// The tooltip text a control shows when the pointer rests on it; "" when it has none.
std::string TooltipOf(HWND dialog, int id) {
    std::vector<HWND> tooltips;
    EnumThreadWindows(GetCurrentThreadId(), CollectTooltips, reinterpret_cast<LPARAM>(&tooltips));
    for (HWND tooltip : tooltips) {
        // The ANSI message hands out at most 80 bytes of a tip; the wide one gives it whole.
        WCHAR text[1024] = L"";
        TTTOOLINFOW tool = {};
        tool.cbSize = TTTOOLINFOW_V2_SIZE;
        tool.hwnd = dialog;
        tool.uId = reinterpret_cast<UINT_PTR>(GetDlgItem(dialog, id));
        tool.lpszText = text;
        if (!SendMessageW(tooltip, TTM_GETTOOLINFOW, 0, reinterpret_cast<LPARAM>(&tool))) continue;
        SendMessageW(tooltip, TTM_GETTEXTW, 1024, reinterpret_cast<LPARAM>(&tool));
        char ansi[2048] = "";
        WideCharToMultiByte(CP_ACP, 0, text, -1, ansi, sizeof ansi, nullptr, nullptr);
        return ansi;
    }
    return "";
}
