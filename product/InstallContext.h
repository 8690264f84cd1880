// CInstallContext: the facts of one run about the machine, the user and an existing installation,
// gathered once by the constructor and read directly afterwards.
#pragma once
#include <windows.h>
#include <objidl.h>

#include <memory>

#include "common/StrList.h"

// 0 Windows 95, 1 Windows 98 or Me, 2 Windows NT 4.0 (or older NT), 3 Windows 2000 or later.
enum WindowsKind { kWindows95 = 0, kWindows98 = 1, kWindowsNT4 = 2, kWindows2000 = 3 };


// What a run installs or removes: bits, so that a kind names every part it takes.
enum InstallKind : int {
    kInstallNothing = 0,
    kInstallCommonPart = 1,  // the machine's part: files, uninstall entry, shell registration
    kInstallUserPart = 2,    // the user's part: lists, shortcuts, settings
    kInstallEverything = kInstallCommonPart | kInstallUserPart,
    kUninstallAskFiles = 4,  // an uninstall asks before the shared files go (Windows 2000)
};
constexpr InstallKind operator|(InstallKind a, InstallKind b) { return static_cast<InstallKind>(int(a) | int(b)); }

// The product's files, relative to the source and to the installation directory, in install order.
extern const char* const kProductFiles[22];

// The kind from GetVersionExA's platform and version numbers.
int WindowsKindOf(DWORD platformId, DWORD majorVersion, DWORD minorVersion);

// The file system path of one of the shell's special folders (CSIDL_...), through its item list, which
// the allocator frees; false, and path left as it was or emptied, when the shell has no such folder.
bool SpecialFolder(IMalloc* allocator, int folder, char (&path)[260], HWND owner = nullptr);

class CInstallContext {
public:
    // Without shellFolders the four folders of the shell stay empty: the settings window never uses
    // them, and looking them up (which also loads OLE) cost it a tenth of its opening time.
    explicit CInstallContext(bool shellFolders = true);
    virtual ~CInstallContext();
    CInstallContext(const CInstallContext&) = delete;
    CInstallContext& operator=(const CInstallContext&) = delete;

    HWND trayHandle = nullptr;  // CVNTrayHandle of the settings key; null when missing
    int windowsKind = kWindows95;
    char installDir[260] = "";  // InstallDir of the uninstall entry; the install overwrites it
    char windowsDir[260] = "";
    InstallKind installKind = kInstallNothing;  // set by the mode
    HKEY classesRoot = HKEY_CLASSES_ROOT;   // on Windows 2000 the user's own Software\Classes
    HKEY machineRoot = HKEY_LOCAL_MACHINE;  // on Windows 2000 HKEY_CURRENT_USER
    char installedVersion[10] = "";
    char currentDir[260] = "";
    char startupDir[260] = "";
    char desktopDir[260] = "";
    char myDocumentsDir[260] = "";
    char recordDir[260] = "";  // the application-data folder + "\Velden", or the Windows directory
    std::unique_ptr<CStrList> fileList;
    char kindText[260] = "";

    // The four folders; recordDir falls back to the Windows directory. For a context made without them,
    // when they are first needed.
    void FindShellFolders();

private:
    HKEY m_ownClassesRoot = nullptr;  // opened on Windows 2000, closed with the context
};
