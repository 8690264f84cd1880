// The message loop every top-level window runs in, the pump that long operations call, and the dialog
// procedure of windows that handle no message of their own.
#pragma once
#include <windows.h>

// Shows the window normally, then dispatches messages until the quit message. No IsDialogMessage: the
// program's windows run without the dialog manager's keyboard handling, as they always have.
void RunWindowLoop(HWND window);

// Dispatches every message already waiting for any window of the thread, then returns.
void PumpMessages();

INT_PTR CALLBACK EmptyDialogProc(HWND, UINT, WPARAM, LPARAM);
