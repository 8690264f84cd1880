// The page "ファイル操作メニュー": a tree-shaped operation menu, the shell's animation, and what the
// menu program does after a rename and after a copy, move or new shortcut.
#pragma once
#include "settings/SettingsPage.h"

class CFileOperationPage : public CDialogClass<CFileOperationPage, CSettingsPage> {
public:
    explicit CFileOperationPage(const PageArgs& args);
    static void WriteDefaults(const CInstallContext& context, CRegistryKey& settings);
};
