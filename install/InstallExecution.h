// The install run behind the install button: the machine-wide part (files, uninstall entry, shell
// registration), the user's part (lists, shortcuts, settings), then the restart or the tray start.
#pragma once

class CInstallContext;
class CInstallMode;

// Everything the install kind allows; every outcome is shown to the user.
void RunInstall(CInstallMode& mode, bool myDocumentsShortcut, bool driveListShortcut);

// Whether every file of the product in currentDir is the same file in directory (SameFile).
bool AllFilesInPlace(const CInstallContext& context, const char* directory);
// True when both <sourceDir>\<name> and <targetDir>\<name> exist with the same last-write time and size.
bool SameFile(const char* sourceDir, const char* targetDir, const char* name);
