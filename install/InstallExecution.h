// The install run behind the install button: the machine-wide part (files, uninstall entry, shell
// registration), the user's part (lists, shortcuts, settings), then the restart or the tray start.
#pragma once

class CInstallMode;

// Everything the install kind allows; every outcome is shown to the user.
void RunInstall(CInstallMode& mode, bool myDocumentsShortcut, bool driveListShortcut);

// True when both <sourceDir>\<name> and <targetDir>\<name> exist with the same last-write time.
bool SameFile(const char* sourceDir, const char* targetDir, const char* name);
