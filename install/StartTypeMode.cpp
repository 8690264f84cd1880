// Start type modes: a plain installation context, then the switch.
#include "install/StartTypeMode.h"

#include "product/InstallContext.h"
#include "product/ShellRegistration.h"

namespace {
void RunStartType(StartType type) {
    CInstallContext context;
    SetStartType(context, type);
}
}  // namespace

void RunStartType0(HINSTANCE) { RunStartType(kStartTypeMenuOnly); }
void RunStartType1(HINSTANCE) { RunStartType(kStartTypeVerb); }
void RunStartType2(HINSTANCE) { RunStartType(kStartTypeVerbDefault); }
