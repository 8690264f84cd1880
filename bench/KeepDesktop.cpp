// Keeps Wine's desktop process running for a benchmark: explorer.exe /desktop ends a few seconds after
// the prefix's last window and is started again, at some 100 ms, by the next program's first window,
// where on Windows the desktop is always there. A hidden window of this program keeps it; the program
// says "ready" once it has one and runs until its prefix's server is killed.
#include <windows.h>

#include <cstdio>

int main() {
    HWND window = CreateWindowA("STATIC", "KeepDesktop", WS_OVERLAPPEDWINDOW, 0, 0, 100, 100, nullptr, nullptr,
                                nullptr, nullptr);
    if (window == nullptr) return 1;
    ShowWindow(window, SW_SHOWNOACTIVATE);
    ShowWindow(window, SW_HIDE);
    std::printf("ready\n");
    std::fflush(stdout);
    MSG msg;
    while (GetMessageA(&msg, nullptr, 0, 0) > 0) DispatchMessageA(&msg);
    return 0;
}
