// Tooltip and label colour checks.
#include "support/WindowChecks.h"

#include <commctrl.h>

#include <vector>

#include "common/WindowLoop.h"

namespace {
BOOL CALLBACK CollectTooltips(HWND w, LPARAM lp) {
    char cls[32] = "";
    GetClassNameA(w, cls, sizeof cls);
    if (lstrcmpA(cls, TOOLTIPS_CLASSA) == 0) reinterpret_cast<std::vector<HWND>*>(lp)->push_back(w);
    return TRUE;
}

bool g_loopTimedOut = false;
void CALLBACK LoopTimeout(HWND, UINT, UINT_PTR, DWORD) {
    g_loopTimedOut = true;
    PostQuitMessage(0);
}
}  // namespace

bool RunLoopAfter(HWND window, UINT msg, WPARAM wp) {
    g_loopTimedOut = false;
    UINT_PTR timer = SetTimer(nullptr, 0, 10000, LoopTimeout);
    PostMessageA(window, msg, wp, 0);
    RunWindowLoop(window);
    KillTimer(nullptr, timer);
    return !g_loopTimedOut;
}

std::string TooltipOf(HWND dialog, int id) {
    std::vector<HWND> tooltips;
    EnumThreadWindows(GetCurrentThreadId(), CollectTooltips, reinterpret_cast<LPARAM>(&tooltips));
    for (HWND tooltip : tooltips) {
        // Read as UTF-16: Wine hands out at most 80 bytes of a tool's text through the ANSI messages,
        // while the tooltip itself shows all of it.
        WCHAR text[1024] = L"";
        TTTOOLINFOW tool = {};
        tool.cbSize = TTTOOLINFOW_V2_SIZE;
        tool.hwnd = dialog;
        tool.uId = reinterpret_cast<UINT_PTR>(GetDlgItem(dialog, id));
        if (!SendMessageW(tooltip, TTM_GETTOOLINFOW, 0, reinterpret_cast<LPARAM>(&tool))) continue;
        tool.lpszText = text;
        SendMessageW(tooltip, TTM_GETTEXTW, sizeof text / sizeof text[0], reinterpret_cast<LPARAM>(&tool));
        char ansi[2048] = "";
        WideCharToMultiByte(CP_ACP, 0, text, -1, ansi, sizeof ansi, nullptr, nullptr);
        return ansi;
    }
    return "";
}

COLORREF LabelTextColor(HWND dialog, int id) {
    HDC dc = CreateCompatibleDC(nullptr);
    SetTextColor(dc, RGB(1, 2, 3));  // a colour no window uses, so a label left alone shows
    SendMessageA(dialog, WM_CTLCOLORSTATIC, reinterpret_cast<WPARAM>(dc),
                 reinterpret_cast<LPARAM>(GetDlgItem(dialog, id)));
    COLORREF color = GetTextColor(dc);
    DeleteDC(dc);
    return color;
}
