// The mode table. A mode that has no run function yet is known but does nothing.
#include "startup/Modes.h"

#include <cstring>

#include "about/AboutDialog.h"
#include "install/InstallMode.h"
#include "install/StartTypeMode.h"
#include "lists/EditListsDialog.h"
#include "lists/ListFiles.h"
#include "settings/SettingsWindow.h"
#include "uninstall/FullUninstall.h"
#include "uninstall/UninstallMode.h"

namespace {

const SetupMode kModes[] = {
    {"notexist", RunRemoveMissingFolders},
    {"", RunInstallMode},
    {"uninstall", RunUninstall},
    {"alluninstall", RunFullUninstall},
    {"starttype0", RunStartType0},
    {"starttype1", RunStartType1},
    {"starttype2", RunStartType2},
    {"set", RunSettingsWindow},
    {"edit", RunEditListsDialog},
    {"about", RunAboutDialog},
};

}  // namespace

const SetupMode* FindSetupMode(const char* word) {
    for (const SetupMode& mode : kModes) {
        // Bytes, not the locale's collation: "ｓｅｔ" or "Set" must never pass for "set".
        if (std::strcmp(mode.word, word) == 0) return &mode;
    }
    return nullptr;
}
