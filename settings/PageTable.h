// The fourteen pages of the settings window in tab order: caption, template and the page's maker.
#pragma once
#include "settings/SettingsPage.h"

struct PageDefinition {
    const char* caption;
    WORD templateId;
    CSettingsPage* (*create)(const PageArgs& args);
};

extern const PageDefinition kSettingsPages[14];
