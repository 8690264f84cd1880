// The mode table. A mode that has no run function yet is known but does nothing.
#include "startup/Modes.h"

#include "install/InstallMode.h"
#include "install/StartTypeMode.h"
#include "settings/SettingsWindow.h"

namespace {

const SetupMode kModes[] = {
    {"notexist", nullptr},
    {"", RunInstallMode},
    {"uninstall", nullptr},
    {"alluninstall", nullptr},
    {"starttype0", RunStartType0},
    {"starttype1", RunStartType1},
    {"starttype2", RunStartType2},
    {"set", RunSettingsWindow},
    {"edit", nullptr},
    {"about", nullptr},
};

}  // namespace

const SetupMode* FindSetupMode(const char* word) {
    for (const SetupMode& mode : kModes) {
        if (lstrcmpA(mode.word, word) == 0) return &mode;
    }
    return nullptr;
}
