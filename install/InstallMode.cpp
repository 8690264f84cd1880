// The install mode: checks, kind, install window.
#include "install/InstallMode.h"

#include "install/InstallChecks.h"
#include "install/InstallWindow.h"

void RunInstallMode(HINSTANCE instance) {
    CInstallMode mode(instance);
    if (!RunPreChecks(mode)) return;
    mode.installKind = DecideInstallKind(mode);
    if (mode.installKind == kInstallNothing) return;
    if (mode.installKind == kInstallUserPart && !InstalledProgramsPresent(mode)) return;
    RunTopLevelWindow(new CInstallWindow(instance, mode.kindText, mode));
}
