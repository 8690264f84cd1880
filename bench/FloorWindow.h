// The dialog procedure of the floors' top-level windows: nothing but the close that ends the loop.
#pragma once
#include <windows.h>

inline INT_PTR CALLBACK FloorWindowProc(HWND, UINT msg, WPARAM, LPARAM) {
    if (msg != WM_CLOSE) return FALSE;
    PostQuitMessage(0);
    return TRUE;
}
