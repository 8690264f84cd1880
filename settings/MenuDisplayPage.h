// The page "メニュー表示": which files the menus list, whether menus start at the top left of the
// screen, the sort order of their items, and folder icons.
#pragma once
#include "settings/SettingsPage.h"

class CMenuDisplayPage : public CDialogClass<CMenuDisplayPage, CSettingsPage> {
public:
    explicit CMenuDisplayPage(const PageArgs& args);
    static void WriteDefaults(const CInstallContext& context, CRegistryKey& settings);
};
