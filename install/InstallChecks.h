// What the install mode decides before it shows a window: whether it may install from here at all,
// which install kind applies, and (on Windows NT 4.0) whether the user may write the machine's keys.
#pragma once
#include <windows.h>

#include <string>

#include "product/InstallContext.h"


// The refusals in their order; the first one is shown and gives false.
bool RunPreChecks(const CInstallContext& context);
// Everything, the user's part only, or nothing; writes kindText for the first two.
InstallKind DecideInstallKind(CInstallContext& context);

// Before the user's part, which copies nothing: whether installDir is a full path that holds the product's
// programs. False, after a box that names it, for an entry whose folder is gone, a relative name or a share
// that is not there: the user's shortcuts, settings and tray would point at nothing.
bool InstalledProgramsPresent(const CInstallContext& context);

// Why the directory typed into the install window cannot take the product, or null when it can.
// Refused: empty, not a full path from a drive or a network share, a drive or share root, a trailing
// backslash, characters no file name may hold, and any path whose longest file would not fit.
const char* InstallDirProblem(const char* directory);
// For a directory InstallDirProblem accepts: false, with the reason in message, when the folder it
// goes in does not exist (only the last level is made) or the directory's name is taken by a file.
bool InstallDirPlaceUsable(const char* directory, char (&message)[400]);
// For a directory that is not the existing installation: the names of the product's files that it already
// holds as files (the user's own, which the install would overwrite), one a line, in the order of the file
// list; "" when it holds none.
std::string ProductNamesHeldBy(const CInstallContext& context, const char* directory);

// For a directory InstallDirProblem accepts: whether its drive or share has room for the package. Every
// new file is copied beside the old one before any old one goes, so the whole package must fit beside what
// is there (nothing when Windows 2000 finds every file in place already). False, with the reason in
// message, when it has not; when Windows cannot tell the free space, the copy itself will fail cleanly.
bool InstallDirHasRoom(const CInstallContext& context, const char* directory, char (&message)[400]);

// What the product's files in currentDir take on a disk of clusterBytes clusters (1: their sizes).
DWORDLONG PackageBytes(const CInstallContext& context, DWORD clusterBytes);
// The bytes the user may still write on the drive or share of directory, and its cluster size (1 when
// unknown): from GetDiskFreeSpaceExA where kernel32 has it, else (or when extended is false, as on the
// first Windows 95) from GetDiskFreeSpaceA, which tells at most 2 GB. False when Windows cannot tell.
bool FreeSpaceAt(const char* directory, DWORDLONG& freeBytes, DWORD& clusterBytes, bool extended = true);
