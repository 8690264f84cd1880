// The page "ショートカット作成": makes the install's shortcuts again, for users who did not make them at
// install time or deleted them since. It holds no settings.
#pragma once
#include "settings/SettingsPage.h"

class CShortcutPage : public CDialogClass<CShortcutPage, CSettingsPage> {
public:
    explicit CShortcutPage(const PageArgs& args);

private:
    INT_PTR OnCommand(int id, int code) override;
    bool ColoursLabels() const override { return true; }
    COLORREF LabelColor(int id) const override;

    void MakeAgain(int button) const;
};
