// Measures how long a program takes from its start until its settings window is visible: starts each
// command line in turn, polls for a visible top-level window of the new process with the settings
// window's caption, closes that window and waits for the process to end. Prints one line per start:
// "<round> <command index> <milliseconds>". Usage: WindowTime <rounds> <warm-up rounds> <command line>...
// Every round starts the commands one after the other, so that they share the machine's ups and downs.
#include <windows.h>

#include <cstdio>
#include <cstdlib>

#include "BenchProcess.h"

namespace {
const char kCaption[] = "Corvane の設定";
constexpr DWORD kGiveUpMs = 30000;

// Milliseconds until the window was visible, or a negative number when it never was.
double TimeOne(const char* commandLine) {
    char line[1024];
    if (lstrlenA(commandLine) >= static_cast<int>(sizeof line)) return -1;
    lstrcpynA(line, commandLine, sizeof line);
    STARTUPINFOA startup = {};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION process = {};
    LARGE_INTEGER frequency, start, now;
    QueryPerformanceFrequency(&frequency);
    QueryPerformanceCounter(&start);
    if (!CreateProcessA(nullptr, line, nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup, &process)) {
        std::fprintf(stderr, "CreateProcess failed (%lu): %s\n", GetLastError(), commandLine);
        return -1;
    }
    HWND found = nullptr;
    double elapsed = -1;
    for (;;) {
        found = FindShownWindow(process.dwProcessId, kCaption);
        QueryPerformanceCounter(&now);
        double ms = (now.QuadPart - start.QuadPart) * 1000.0 / frequency.QuadPart;
        if (found != nullptr) {
            elapsed = ms;
            break;
        }
        if (ms > kGiveUpMs || WaitForSingleObject(process.hProcess, 0) == WAIT_OBJECT_0) {
            std::fprintf(stderr, "no window within %.0f ms: %s\n", ms, commandLine);
            break;
        }
        Sleep(1);
    }
    if (found != nullptr) PostMessageA(found, WM_CLOSE, 0, 0);
    EndTimedProcess(process, 10000, commandLine);
    return elapsed;
}
}  // namespace

int main(int argc, char** argv) {
    if (argc < 4) {
        std::fprintf(stderr, "usage: WindowTime <rounds> <warm-up rounds> <command line>...\n");
        return 2;
    }
    int rounds = std::atoi(argv[1]);
    int warmUp = std::atoi(argv[2]);
    int failed = 0;
    for (int round = -warmUp; round < rounds; ++round) {
        for (int i = 3; i < argc; ++i) {
            double ms = TimeOne(argv[i]);
            if (ms < 0) ++failed;
            if (round >= 0 && ms >= 0) std::printf("%d %d %.1f\n", round, i - 3, ms);
            std::fflush(stdout);
        }
    }
    return failed == 0 ? 0 : 1;
}
