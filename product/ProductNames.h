// The names by which Corvane is found on a machine: its keys, its shell extension, its list files and its
// version. Every mode takes them from here, so that an install and an uninstall cannot disagree.
#pragma once
#include "Version.h"

// Literal pieces, for tables that must spell whole key paths at compile time.
#define CVN_UNINSTALL_PARENT "SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Uninstall"
#define CVN_UNINSTALL_ENTRY "Corvane"
#define CVN_SETTINGS_KEY "Software\\Velden\\Corvane"
#define CVN_EXTENSION_CLSID "{5B1C7A40-3E2D-4F61-8A9B-2C4D6E8F0A13}"
#define CVN_HANDLER_KEY "shellex\\ContextMenuHandlers\\CVNListMenu"
#define CVN_HISTORY_NAME "CVNRecent.lst"
#define CVN_FAVORITES_NAME "CVNFavorites.lst"

// Written by the install as Version and DisplayVersion, shown by the about and install windows.
inline constexpr char kProgramVersion[] = CVN_VERSION_TEXT;

// Below HKEY_CURRENT_USER: every setting of the product, the installation values among them.
inline constexpr char kSettingsKeyPath[] = CVN_SETTINGS_KEY;
// The value the tray resident writes with its window handle.
inline constexpr char kTrayHandleValue[] = "CVNTrayHandle";

// Below the machine root of the run (HKEY_CURRENT_USER on Windows 2000).
inline constexpr char kUninstallParentPath[] = CVN_UNINSTALL_PARENT;
inline constexpr char kUninstallEntryName[] = CVN_UNINSTALL_ENTRY;
inline constexpr char kUninstallKeyPath[] = CVN_UNINSTALL_PARENT "\\" CVN_UNINSTALL_ENTRY;

// The context-menu extension CVNList.dll and the classes whose menus it joins.
inline constexpr char kExtensionClsid[] = CVN_EXTENSION_CLSID;
inline constexpr const char* kHandlerClasses[] = {"Directory", "*", "lnkfile", "InternetShortcut", "piffile"};
inline constexpr int kHandlerClassCount = sizeof kHandlerClasses / sizeof kHandlerClasses[0];

// The user's folder lists, in the record directory.
inline constexpr char kRecentListName[] = CVN_HISTORY_NAME;
inline constexpr char kFavoritesListName[] = CVN_FAVORITES_NAME;
