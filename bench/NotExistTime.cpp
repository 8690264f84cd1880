// Times "CVNSetup.exe notexist" and its floor (bench/NotExistFloor.cpp) on the same history: before each
// start the history file is put back from its master copy, then the clock runs from process creation to
// the process's end. The question ("存在しないフォルダの履歴からの削除") of a command line holding
// " notexist" or " ask " is answered Yes as soon as it is seen. Every run's file must come out as the
// expected one, so that a run that went wrong is never counted. Prints one line per start:
// "<round> <command index> <ms to the end> <ms to the question>" (0 for a program that asks nothing).
//   NotExistTime <rounds> <warm-up rounds> <history file> <master copy> <expected file> <command line>...
// Every round starts the commands one after the other, so that they share the machine's ups and downs.
// CVN_CHILD_WINEDEBUG, when set, becomes the started programs' WINEDEBUG (tools/bench-notexist.sh counts
// their wineserver requests with +server).
#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {
const char kQuestionTitle[] = "存在しないフォルダの履歴からの削除";
constexpr DWORD kGiveUpMs = 60000;

double Ms(const LARGE_INTEGER& from) {
    LARGE_INTEGER frequency, now;
    QueryPerformanceFrequency(&frequency);
    QueryPerformanceCounter(&now);
    return (now.QuadPart - from.QuadPart) * 1000.0 / frequency.QuadPart;
}

// The whole file, or false when it cannot be read; bytes must hold room for it.
bool ReadWhole(const char* path, char* bytes, DWORD capacity, DWORD& size) {
    HANDLE file = CreateFileA(path, GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
    if (file == INVALID_HANDLE_VALUE) return false;
    size = GetFileSize(file, nullptr);
    DWORD read = 0;
    bool ok = size <= capacity && ReadFile(file, bytes, size, &read, nullptr) && read == size;
    CloseHandle(file);
    return ok;
}

HWND QuestionOf(DWORD processId) {
    HWND box = FindWindowA("#32770", kQuestionTitle);
    DWORD owner = 0;
    if (box != nullptr) GetWindowThreadProcessId(box, &owner);
    return owner == processId && IsWindowVisible(box) ? box : nullptr;
}

struct Timing {
    double endMs = -1;
    double questionMs = 0;
};

Timing TimeOne(const char* commandLine) {
    Timing timing;
    char line[1024];
    if (lstrlenA(commandLine) >= static_cast<int>(sizeof line)) return timing;
    lstrcpynA(line, commandLine, sizeof line);
    STARTUPINFOA startup = {};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION process = {};
    LARGE_INTEGER start;
    QueryPerformanceCounter(&start);
    if (!CreateProcessA(nullptr, line, nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup, &process)) {
        std::fprintf(stderr, "CreateProcess failed (%lu): %s\n", GetLastError(), commandLine);
        return timing;
    }
    bool asks = std::strstr(commandLine, " notexist") != nullptr || std::strstr(commandLine, " ask ") != nullptr;
    bool answered = !asks;
    DWORD waited = WAIT_TIMEOUT;
    while (waited == WAIT_TIMEOUT && Ms(start) < kGiveUpMs) {
        if (!answered) {
            HWND box = QuestionOf(process.dwProcessId);
            if (box != nullptr) {
                timing.questionMs = Ms(start);
                PostMessageA(box, WM_COMMAND, MAKEWPARAM(IDYES, BN_CLICKED), 0);
                answered = true;
            }
        }
        waited = WaitForSingleObject(process.hProcess, answered ? 5000 : 1);
    }
    if (waited == WAIT_OBJECT_0 && answered) {
        timing.endMs = Ms(start);
    } else {
        std::fprintf(stderr, "%s within %.0f ms: %s\n", answered ? "no end" : "no question", Ms(start), commandLine);
        TerminateProcess(process.hProcess, 1);
        WaitForSingleObject(process.hProcess, 5000);
    }
    DWORD code = 1;
    if (timing.endMs >= 0 && (!GetExitCodeProcess(process.hProcess, &code) || code != 0)) {
        std::fprintf(stderr, "exit code %lu: %s\n", code, commandLine);
        timing.endMs = -1;
    }
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
    return timing;
}
}  // namespace

int main(int argc, char** argv) {
    if (argc < 7) {
        std::fprintf(stderr, "usage: NotExistTime <rounds> <warm-up rounds> <history> <master> <expected> <command>...\n");
        return 2;
    }
    int rounds = std::atoi(argv[1]);
    int warmUp = std::atoi(argv[2]);
    const char* history = argv[3];
    const char* master = argv[4];
    static char expected[8 << 20], made[8 << 20];
    DWORD expectedSize = 0, madeSize = 0;
    if (!ReadWhole(argv[5], expected, sizeof expected, expectedSize)) {
        std::fprintf(stderr, "cannot read %s\n", argv[5]);
        return 2;
    }
    if (const char* childDebug = std::getenv("CVN_CHILD_WINEDEBUG")) SetEnvironmentVariableA("WINEDEBUG", childDebug);
    int failed = 0;
    for (int round = -warmUp; round < rounds; ++round) {
        for (int i = 6; i < argc; ++i) {
            if (!CopyFileA(master, history, FALSE)) {
                std::fprintf(stderr, "cannot put back %s (%lu)\n", history, GetLastError());
                return 2;
            }
            Timing timing = TimeOne(argv[i]);
            if (timing.endMs >= 0 && (!ReadWhole(history, made, sizeof made, madeSize) || madeSize != expectedSize ||
                                      std::memcmp(made, expected, madeSize) != 0)) {
                std::fprintf(stderr, "the history came out wrong (%lu bytes): %s\n", madeSize, argv[i]);
                timing.endMs = -1;
            }
            if (timing.endMs < 0) ++failed;
            if (round >= 0 && timing.endMs >= 0)
                std::printf("%d %d %.1f %.1f\n", round, i - 6, timing.endMs, timing.questionMs);
            std::fflush(stdout);
        }
    }
    return failed == 0 ? 0 : 1;
}
