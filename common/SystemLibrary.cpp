// System libraries loaded on first use.
#include "common/SystemLibrary.h"

#include "common/Text.h"

FARPROC SystemFunction(const char* library, const char* name) {
    // A library already loaded, by this or by anything else in the process, is not loaded again.
    char system[MAX_PATH];
    UINT length = GetSystemDirectoryA(system, sizeof system);
    char path[MAX_PATH];
    if (length == 0 || length >= sizeof system || !Format(path, "%s\\%s", system, library)) return nullptr;
    HMODULE module = GetModuleHandleA(path);
    if (module == nullptr) module = LoadLibraryA(path);
    return module != nullptr ? GetProcAddress(module, name) : nullptr;
}
