// Installation context: Windows kind, registry roots, directories, existing installation, file list.
#include "product/InstallContext.h"

#include <shlobj.h>

#include "common/ErrorReport.h"
#include "common/MessageBoxes.h"
#include "common/RegistryKey.h"
#include "common/Shell.h"
#include "common/Text.h"
#include "product/ProductNames.h"
#include "product/Tray.h"


// The constructor gathers everything once. It classifies Windows from GetVersionExA and, on
// Windows 2000 or later, points the classes and machine roots at the current user. It then reads
// the tray handle, the installed version and the installation folder from the registry, records
// the current and Windows directories, optionally resolves the shell folders and fills the file
// list from kProductFiles. FindShellFolders may run later for a context built without shell
// folders, because windowsDir, its fallback, is already set by then. The destructor closes only
// the key the constructor opened itself.
const char* const kProductFiles[22] = {
    "CVNMain.exe",         "CVNTray.exe",        "CVNSetup.exe",        "CVNList.dll",         "ReadMe.htm",
    "image\\CVNMain.gif",  "image\\context.gif", "image\\drive.gif",    "image\\edit.gif",     "image\\fav.gif",
    "image\\fileview.gif", "image\\fop1.gif",    "image\\fop2.gif",     "image\\install.gif",  "image\\left.gif",
    "image\\open.gif",     "image\\other.gif",   "image\\otherusr.gif", "image\\preview1.jpg", "image\\preview2.jpg",
    "image\\right.gif",    "image\\uninst.gif",
};

int WindowsKindOf(DWORD platformId, DWORD majorVersion, DWORD minorVersion) {
    // The 9x platform with minor version 0 is Windows 95, and any other minor counts as 98 or Me;
    // every other platform is NT, split at major version 4.
    if (platformId == VER_PLATFORM_WIN32_WINDOWS) return minorVersion == 0 ? kWindows95 : kWindows98;
    return majorVersion <= 4 ? kWindowsNT4 : kWindows2000;
}

bool SpecialFolder(IMalloc* allocator, int folder, char (&path)[260], HWND owner) {
    LPITEMIDLIST items = nullptr;
    if (FAILED(ShellSpecialFolderLocation(owner, folder, &items)) || items == nullptr) return false;
    bool ok = ShellPathFromIdList(items, path) != FALSE;
    allocator->Free(items);
    // Only a failed conversion empties path; a failed location lookup returns before path is
    // touched.
    if (!ok) path[0] = '\0';
    return ok;
}

CInstallContext::CInstallContext(bool shellFolders) {
    OSVERSIONINFOA version = {};
    version.dwOSVersionInfoSize = sizeof version;  // 148 bytes
    CheckCall(GetVersionExA(&version), "GetVersionEx");
    windowsKind = WindowsKindOf(version.dwPlatformId, version.dwMajorVersion, version.dwMinorVersion);

    if (windowsKind == kWindows2000) {
        // Everything is registered for the current user only.
        if (RegOpenKeyExA(HKEY_CURRENT_USER, "Software\\Classes", 0, KEY_ALL_ACCESS, &m_ownClassesRoot) !=
            ERROR_SUCCESS)
            m_ownClassesRoot = nullptr;
        // When the user's Classes key could not be opened this is null, not HKEY_CLASSES_ROOT.
        classesRoot = m_ownClassesRoot;
        machineRoot = HKEY_CURRENT_USER;
    }

    trayHandle = RecordedTrayWindow();
    {
        CRegistryKey settings(HKEY_CURRENT_USER, kSettingsKeyPath, KEY_QUERY_VALUE, false);
        if (settings.IsOpen()) {
            // A failed read empties the version, while a missing key leaves the initial empty
            // string.
            if (!settings.ReadText("Version", sizeof installedVersion, installedVersion)) installedVersion[0] = '\0';
        }
    }
    {
        // This is read after machineRoot is chosen, so on Windows 2000 the uninstall entry is
        // looked up under HKEY_CURRENT_USER.
        CRegistryKey entry(machineRoot, kUninstallKeyPath, KEY_QUERY_VALUE, false);
        if (entry.IsOpen() && !entry.ReadText("InstallDir", sizeof installDir, installDir)) installDir[0] = '\0';
    }

    CheckCall(GetCurrentDirectoryA(sizeof currentDir, currentDir), "GetCurrentDirectory");
    CheckCall(GetWindowsDirectoryA(windowsDir, sizeof windowsDir), "GetWindowsDirectory");

    // This must follow GetWindowsDirectoryA, since FindShellFolders copies windowsDir as its
    // fallback for recordDir.
    if (shellFolders) FindShellFolders();

    fileList = std::make_unique<CStrList>();
    for (const char* name : kProductFiles) fileList->Add(name);
}

void CInstallContext::FindShellFolders() {
    IMalloc* allocator = nullptr;
    if (FAILED(ShellGetMalloc(&allocator)) || allocator == nullptr) {
        ErrorBox("SHGetMalloc Failed");
        if (!Copy(recordDir, windowsDir)) recordDir[0] = '\0';  // same size: always fits
        return;
    }
    SpecialFolder(allocator, CSIDL_STARTUP, startupDir);
    SpecialFolder(allocator, CSIDL_DESKTOPDIRECTORY, desktopDir);
    SpecialFolder(allocator, CSIDL_PERSONAL, myDocumentsDir);
    char appData[260] = "";
    // recordDir falls back to windowsDir when there is no application-data folder or
    // "<appData>\Velden" does not fit in 260 characters.
    if ((!SpecialFolder(allocator, CSIDL_APPDATA, appData) || !Format(recordDir, "%s\\Velden", appData)) &&
        !Copy(recordDir, windowsDir))
        recordDir[0] = '\0';
    allocator->Release();
}

CInstallContext::~CInstallContext() {
    if (m_ownClassesRoot != nullptr) RegCloseKey(m_ownClassesRoot);
}
