// CBlankPage: the tab of a page that is not built yet; it shows an empty page and saves nothing.
#pragma once
#include "settings/SettingsPage.h"

class CBlankPage : public CSettingsPage {
public:
    explicit CBlankPage(const PageArgs& args);
};
