// The mode table. A mode that has no run function yet is known but does nothing.
#include "startup/Modes.h"


namespace {

const SetupMode kModes[] = {
    {"notexist", nullptr},
    {"", nullptr},
    {"uninstall", nullptr},
    {"alluninstall", nullptr},
    {"starttype0", nullptr},
    {"starttype1", nullptr},
    {"starttype2", nullptr},
    {"set", nullptr},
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
