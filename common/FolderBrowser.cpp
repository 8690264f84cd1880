// Folder browser.
#include "common/FolderBrowser.h"

#include <shlobj.h>

#include "common/Ole.h"
#include "common/Shell.h"

namespace {
int CALLBACK SelectAtStart(HWND browser, UINT msg, LPARAM, LPARAM folder) {
    if (msg == BFFM_INITIALIZED && folder != 0) SendMessageA(browser, BFFM_SETSELECTIONA, TRUE, folder);
    return 0;
}
}  // namespace

bool BrowseForFolder(HWND owner, const char* title, const char* preselect, char (&path)[MAX_PATH]) {
    path[0] = '\0';
    BROWSEINFOA browse = {};
    browse.hwndOwner = owner;
    browse.lpszTitle = title;
    // Only file-system folders; asking for computers as well would leave OK disabled on every folder.
    browse.ulFlags = BIF_RETURNONLYFSDIRS;
    browse.lpfn = SelectAtStart;
    browse.lParam = preselect != nullptr && preselect[0] != '\0' ? reinterpret_cast<LPARAM>(preselect) : 0;
    NeedOle();
    LPITEMIDLIST item = ShellBrowseForFolder(&browse);
    if (item == nullptr) return false;
    if (!ShellPathFromIdList(item, path)) path[0] = '\0';
    // The item list belongs to the shell's allocator.
    IMalloc* allocator = nullptr;
    if (SUCCEEDED(ShellGetMalloc(&allocator)) && allocator != nullptr) {
        allocator->Free(item);
        allocator->Release();
    }
    return path[0] != '\0';
}
