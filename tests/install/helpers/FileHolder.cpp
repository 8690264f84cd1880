// Test helper: holds a file open without sharing, as a running program holds a file of the product, until
// the test ends it. Usage: FileHolder <ready event name> <path>; the event is set once the file is held.
#include <windows.h>

int main(int argc, char** argv) {
    if (argc != 3) return 2;
    HANDLE file = CreateFileA(argv[2], GENERIC_READ, 0, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) return 1;
    HANDLE ready = OpenEventA(EVENT_MODIFY_STATE, FALSE, argv[1]);
    if (ready == nullptr) return 3;
    SetEvent(ready);
    Sleep(INFINITE);
    return 0;
}
