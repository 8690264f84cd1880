// shell32 on first use.
#include "common/Shell.h"

#include "common/SystemLibrary.h"

namespace {
// On every call, each wrapper asks SystemFunctionOf for its function in shell32.dll; a null answer
// makes the wrapper return its failure value.
template <typename Function>
Function ShellFunction(const char* name) {
    return SystemFunctionOf<Function>("shell32.dll", name);
}
}  // namespace

LPITEMIDLIST ShellBrowseForFolder(BROWSEINFOA* browse) {
    auto function = ShellFunction<LPITEMIDLIST(WINAPI*)(BROWSEINFOA*)>("SHBrowseForFolderA");
    // SHBrowseForFolderA also returns null when the user cancels, so a missing shell32 looks to
    // callers like a cancelled browse.
    return function != nullptr ? function(browse) : nullptr;
}

BOOL ShellPathFromIdList(LPCITEMIDLIST items, char* path) {
    auto function = ShellFunction<BOOL(WINAPI*)(LPCITEMIDLIST, char*)>("SHGetPathFromIDListA");
    // FALSE, the same answer the function gives for an item that is no file-system folder.
    return function != nullptr ? function(items, path) : FALSE;
}

HRESULT ShellGetMalloc(IMalloc** allocator) {
    auto function = ShellFunction<HRESULT(WINAPI*)(IMalloc**)>("SHGetMalloc");
    // E_FAIL leaves *allocator untouched. A caller that starts with null, as BrowseForFolder does,
    // then skips the Free.
    return function != nullptr ? function(allocator) : E_FAIL;
}

HRESULT ShellSpecialFolderLocation(HWND owner, int folder, LPITEMIDLIST* items) {
    auto function = ShellFunction<HRESULT(WINAPI*)(HWND, int, LPITEMIDLIST*)>("SHGetSpecialFolderLocation");
    return function != nullptr ? function(owner, folder, items) : E_FAIL;
}

DWORD_PTR ShellFileInfo(const char* path, DWORD attributes, SHFILEINFOA* info, UINT size, UINT flags) {
    auto function = ShellFunction<DWORD_PTR(WINAPI*)(const char*, DWORD, SHFILEINFOA*, UINT, UINT)>("SHGetFileInfoA");
    // 0 is the value SHGetFileInfoA itself returns when it fails.
    return function != nullptr ? function(path, attributes, info, size, flags) : 0;
}

HINSTANCE ShellExecuteVerb(HWND owner, const char* verb, const char* file, const char* parameters, const char* directory,
                           int show) {
    auto function = ShellFunction<HINSTANCE(WINAPI*)(HWND, const char*, const char*, const char*, const char*, int)>(
        "ShellExecuteA");
    // 0 is the system's own answer for "out of memory or resources".
    return function != nullptr ? function(owner, verb, file, parameters, directory, show) : nullptr;
}

UINT ShellDragQueryFile(HDROP drop, UINT index, char* file, UINT size) {
    auto function = ShellFunction<UINT(WINAPI*)(HDROP, UINT, char*, UINT)>("DragQueryFileA");
    // 0 reads to the caller as no file name copied.
    return function != nullptr ? function(drop, index, file, size) : 0;
}

void ShellDragFinish(HDROP drop) {
    auto function = ShellFunction<void(WINAPI*)(HDROP)>("DragFinish");
    // Without shell32 the drop handle is left as it is.
    if (function != nullptr) function(drop);
}
