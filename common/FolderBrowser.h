// The system's folder browser, as every window of the program uses it: file-system folders only, opened
// at a folder of the caller's choice.
#pragma once
#include <windows.h>

// Shows the browser owned by owner, with preselect selected when it is not empty. True with the chosen
// folder's path; false when the user cancelled or chose an item that is no folder on disk.
bool BrowseForFolder(HWND owner, const char* title, const char* preselect, char (&path)[MAX_PATH]);
