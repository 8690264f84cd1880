// What the timers of the benchmarks share: finding a visible top-level window of a process by its
// caption, and ending a timed process (forced when it does not end by itself) and its handles.
#pragma once
#include <windows.h>

#include <cstdio>

struct ShownWindowSearch {
    DWORD processId;
    const char* caption;
    HWND found;
};

inline BOOL CALLBACK FindShownWindowStep(HWND window, LPARAM lp) {
    auto* search = reinterpret_cast<ShownWindowSearch*>(lp);
    DWORD owner = 0;
    GetWindowThreadProcessId(window, &owner);
    if (owner != search->processId || !IsWindowVisible(window)) return TRUE;
    char text[128] = "";
    GetWindowTextA(window, text, sizeof text);
    if (lstrcmpA(text, search->caption) != 0) return TRUE;
    search->found = window;
    return FALSE;
}

// A visible top-level window of the process with exactly that caption, or null.
inline HWND FindShownWindow(DWORD processId, const char* caption) {
    ShownWindowSearch search = {processId, caption, nullptr};
    EnumWindows(FindShownWindowStep, reinterpret_cast<LPARAM>(&search));
    return search.found;
}

// Waits for the process to end, ends it when it does not within waitMs, and closes its handles.
inline void EndTimedProcess(PROCESS_INFORMATION& process, DWORD waitMs, const char* commandLine) {
    if (WaitForSingleObject(process.hProcess, waitMs) != WAIT_OBJECT_0) {
        std::fprintf(stderr, "did not end: %s\n", commandLine);
        TerminateProcess(process.hProcess, 1);
        WaitForSingleObject(process.hProcess, 5000);
    }
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
}
