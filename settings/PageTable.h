// The fourteen pages of the settings window in tab order: caption, template, the page's maker and its
// defaults' writer.
#pragma once
#include "settings/SettingsPage.h"

struct PageDefinition {
    const char* caption;
    WORD templateId;
    CSettingsPage* (*create)(const PageArgs& args);
    // The page's install-time defaults written without the page; null for a page without settings.
    void (*writeDefaults)(const CInstallContext& context, CRegistryKey& settings);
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
