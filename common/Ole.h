// OLE, loaded (common/SystemLibrary.h) and started on first need instead of at start-up: a window that
// never makes a shortcut, opens a chooser or asks the shell for an icon never needs it. Everything that
// may reach a COM object (the shell link, the folder and file choosers, ShellExecute, shell icons, Susie
// plug-ins) calls NeedOle first. The program has one thread, so once is once.
#pragma once
#include <windows.h>
#include <objbase.h>

// Loads ole32 and calls OleInitialize, the first time only. False when either failed; the caller then
// does without, as it would after a failed CoCreateInstance.
bool NeedOle();

// OleUninitialize, when NeedOle started OLE; the program's last step.
void EndOle();

// CoCreateInstance after NeedOle; E_FAIL when OLE could not be started.
HRESULT CreateOleInstance(REFCLSID type, DWORD context, REFIID interfaceId, void** object);
