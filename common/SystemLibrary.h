// Functions of Windows' own libraries that the program loads on first use instead of importing them.
// Every imported library is loaded before the first window can appear, and under Wine comdlg32 (with
// the printing libraries it brings in), mpr, ole32 and shell32 together cost the settings window more
// than a tenth of its opening time, for a file chooser, a network drive's name, a shortcut and the
// shell's icons and choosers that most openings never need.
#pragma once
#include <windows.h>

// The function, from the library in the system folder; null when either is missing. The library is
// loaded by its full path, never through the search path, where a program started from a download
// folder would find a planted copy first on Windows 95; it stays loaded for the process's life.
FARPROC SystemFunction(const char* library, const char* name);

template <typename Function>
Function SystemFunctionOf(const char* library, const char* name) {
    return reinterpret_cast<Function>(reinterpret_cast<void*>(SystemFunction(library, name)));
}
