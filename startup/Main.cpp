// Process entry of CVNSetup.exe: one mode word on the command line, one mode per process, and a mutex
// per word so that the same mode never runs twice at once.
#include <windows.h>

#include "common/MessageBoxes.h"
#include "common/Ole.h"
#include "common/Text.h"
#include "startup/Modes.h"

namespace {

// Returns the process exit code: 1 when the same word already runs, else 0.
int RunSetup(HINSTANCE instance, const char* word) {
    char mutexName[100];
    const SetupMode* mode = FindSetupMode(word);
    if (!Format(mutexName, "CVNSetup_%s", word)) {
        // Far longer than any mode word: it can name no mode, so it gets the argument message.
        ErrorBox("引数がまちがっています。");
        return 0;
    }
    HANDLE other = OpenMutexA(MUTEX_ALL_ACCESS, FALSE, mutexName);
    if (other != nullptr) {
        CloseHandle(other);
        ErrorBox("２重に起動はできません");
        return 1;
    }
    SECURITY_ATTRIBUTES attributes = {sizeof attributes, nullptr, TRUE};
    HANDLE mutex = CreateMutexA(&attributes, TRUE, mutexName);
    // No mutex (an object of another kind holds the name) or one made a moment ago by a copy that
    // started at the same time: either way this copy cannot be sure it is alone.
    if (mutex == nullptr || GetLastError() == ERROR_ALREADY_EXISTS) {
        if (mutex != nullptr) CloseHandle(mutex);
        ErrorBox("２重に起動はできません");
        return 1;
    }
    // The common controls are loaded with the first window (common/DialogWindow.cpp), OLE when something
    // first needs it (common/Ole.h).

    if (mode == nullptr) {
        ErrorBox("引数がまちがっています。");
    } else if (mode->run != nullptr) {
        mode->run(instance);
    }

    ReleaseMutex(mutex);  // the handle itself goes with the process
    EndOle();
    return 0;
}

// The command line after the program's name and the blanks that follow it, as the system's own start-up
// code finds it. The runtime's version compares signed bytes and so drops a leading byte of 0x80 or
// more ("ｱset" would become "set"); every byte here is compared unsigned.
const char* CommandTail(const char* line) {
    const unsigned char* p = reinterpret_cast<const unsigned char*>(line);
    if (*p == '"') {
        ++p;
        while (*p != '\0' && *p != '"') ++p;  // a double-byte trail byte is never 0x22
        if (*p == '"') ++p;
    } else {
        while (*p > ' ') ++p;
    }
    while (*p != '\0' && *p <= ' ') ++p;
    return reinterpret_cast<const char*>(p);
}

}  // namespace

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int) {
    const char* line = GetCommandLineA();
    return RunSetup(instance, CommandTail(line != nullptr ? line : ""));
}
