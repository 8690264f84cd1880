// The shell's functions the program uses, loaded from shell32 on first use (common/SystemLibrary.h)
// instead of imported: under Wine, loading shell32 and the libraries it brings in costs a window's
// opening a twentieth of its time, and most openings never ask the shell for anything. Each behaves as
// the function it stands for, and as a failure of it when shell32 cannot be loaded.
#pragma once
#include <windows.h>
#include <shellapi.h>
#include <shlobj.h>

LPITEMIDLIST ShellBrowseForFolder(BROWSEINFOA* browse);            // SHBrowseForFolderA
BOOL ShellPathFromIdList(LPCITEMIDLIST items, char* path);           // SHGetPathFromIDListA
HRESULT ShellGetMalloc(IMalloc** allocator);                       // SHGetMalloc
HRESULT ShellSpecialFolderLocation(HWND owner, int folder, LPITEMIDLIST* items);  // SHGetSpecialFolderLocation
DWORD_PTR ShellFileInfo(const char* path, DWORD attributes, SHFILEINFOA* info, UINT size, UINT flags);  // SHGetFileInfoA
HINSTANCE ShellExecuteVerb(HWND owner, const char* verb, const char* file, const char* parameters, const char* directory,
                           int show);  // ShellExecuteA
UINT ShellDragQueryFile(HDROP drop, UINT index, char* file, UINT size);  // DragQueryFileA
void ShellDragFinish(HDROP drop);                                  // DragFinish
