// Start type modes: a plain installation context, then the switch.
#include "install/StartTypeMode.h"

#include "install/InstallContext.h"
#include "install/ShellRegistration.h"

namespace {
void RunStartType(int type) {
    CInstallContext context;
    SetStartType(context, type);
}
}  // namespace

void RunStartType0(HINSTANCE) { RunStartType(0); }
void RunStartType1(HINSTANCE) { RunStartType(1); }
void RunStartType2(HINSTANCE) { RunStartType(2); }
