// The install mode: checks, kind, install window.
#include "install/InstallMode.h"

#include "common/Text.h"
#include "install/InstallChecks.h"
#include "install/InstallWindow.h"

void RunInstallMode(HINSTANCE instance) {
    CInstallMode mode(instance);
    // Kept before the install window overwrites installDir with the chosen directory, so a failed
    // common part can restart the tray from the directory the mode began with.
    static_cast<void>(Copy(mode.existingInstallDir, mode.installDir));  // both 260 bytes
    if (!RunPreChecks(mode)) return;
    mode.installKind = DecideInstallKind(mode);
    if (mode.installKind == kInstallNothing) return;
    if (mode.installKind == kInstallUserPart && !InstalledProgramsPresent(mode)) return;
    RunTopLevelWindow(new CInstallWindow(instance, mode.kindText, mode));
}
