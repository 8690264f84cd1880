// Replacing and deleting the product's files that are in use: at once when possible, otherwise at the next
// start of Windows (WinInit.ini on Windows 95, 98 and Me; the system's delayed moves on Windows NT).
#pragma once

class CInstallContext;
class CStrList;

// Each scheduled operation adds one entry, so a caller restarts Windows when the list is not empty. On
// Windows 95, 98 and Me the entries are the WinInit.ini lines to write; on NT only the affected paths. A
// replacement the system refuses at once is named in a box, adds no entry and gives false.
bool ScheduleReplacement(const CInstallContext& context, const char* target, const char* newCopy, CStrList& entries);
// Deletes <directory>\<fileName>, read-only or not; a file that another program holds is scheduled for
// deletion instead, without a message. Any other failure is named ("<path> 削除に失敗") and not scheduled.
void DeleteNowOrLater(const CInstallContext& context, const char* directory, const char* fileName, CStrList& entries);
// Drops the lines an earlier run left for directory in WinInit.ini and appends the entries. Does nothing on
// Windows NT, whose entries are not WinInit.ini lines.
void WritePendingEntries(const CInstallContext& context, const CStrList& entries, const char* directory);
// Drops the system's delayed moves and deletions that an earlier run left for files in directory, which
// would otherwise undo at the next start what this run puts there. Does nothing on Windows 95, 98 and Me,
// whose earlier lines go when the entries are written. False, after a box telling the user to restart
// Windows first, when they are there but cannot be changed.
bool DropDelayedOperationsOf(const CInstallContext& context, const char* directory);
// Lets the process restart Windows NT; nothing to do on Windows 95, 98 and Me. False, reported under "ATP"
// or the call that failed, when the process may not restart Windows.
bool EnableShutdownRight(const CInstallContext& context);
// Restarts Windows, enabling the right to first. When Windows cannot be restarted the user is told, in
// restartYourself, to restart it, and the result is false.
bool RestartWindowsOrTell(const CInstallContext& context, const char* restartYourself);

// Where the new copy of a file in use waits: beside the file, its name prefixed with "new"
// ("image\left.gif" -> "<installDir>\image\newleft.gif"). False (and an empty path) when it does not fit.
bool MakeNewCopyPath(char (&out)[260], const char* installDir, const char* name);
// Copies every file of the context's file list from currentDir to installDir: first each beside its file
// as its new copy, then each into place. A file in use keeps its new copy beside it and is replaced at the
// next start (one entry each). Any other failure is shown as an abort of the installation, naming the file;
// when it comes before any file was replaced, no new copy is left and every installed file is as it was.
bool CopyProductFiles(const CInstallContext& context, CStrList& entries);
