// Process entry of CVNSetup.exe: one mode word on the command line, one mode per process, and a mutex
// per word so that the same mode never runs twice at once.
#include <windows.h>
#include <commctrl.h>
#include <ole2.h>

#include "common/MessageBoxes.h"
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
    OleInitialize(nullptr);
    InitCommonControls();

    if (mode == nullptr) {
        ErrorBox("引数がまちがっています。");
    } else if (mode->run != nullptr) {
        mode->run(instance);
    }

    ReleaseMutex(mutex);  // the handle itself goes with the process
    OleUninitialize();
    return 0;
}

}  // namespace

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR commandTail, int) {
    return RunSetup(instance, commandTail != nullptr ? commandTail : "");
}
