// The page "ショートカット作成": makes the install's shortcuts again, for users who did not make them at
// install time or deleted them since. It holds no settings.
#pragma once
#include "settings/SettingsPage.h"

class CShortcutPage : public CDialogClass<CShortcutPage, CSettingsPage> {
public:
    explicit CShortcutPage(const PageArgs& args);

private:
    bool ColoursLabels() const override { return true; }
    COLORREF LabelColor(int id) const override;

    void MakeAgain(int button);
};
