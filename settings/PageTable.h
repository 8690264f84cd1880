// The fourteen pages of the settings window in tab order: caption, template and the page's maker.
#pragma once
#include "settings/SettingsPage.h"

struct PageDefinition {
    const char* caption;
    WORD templateId;
    CSettingsPage* (*create)(const PageArgs& args);
};

// Tab indices, for pages that bring another tab forward and for the tests.
enum SettingsTab {
    kTabStartType = 0,
    kTabMenuDisplay,
    kTabDriveMenu,
    kTabFileDisplay,
    kTabFileOperation,
    kTabRecentFolders,
    kTabFavorites,
    kTabFilerLaunch,
    kTabCommandKeys,
    kTabPreview,
    kTabSusiePlugin,
    kTabShortcut,
    kTabOther,
    kTabSpecial,
    kSettingsTabCount
};

extern const PageDefinition kSettingsPages[kSettingsTabCount];
