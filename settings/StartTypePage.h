// The page "ドライブ・フォルダからのメニュー起動": the start type, read from the shell registration and
// changed through it, and the conditions under which Windows' own Open runs on a (double-)click.
#pragma once
#include "product/ShellRegistration.h"
#include "settings/SettingsPage.h"

class CInstallContext;

class CStartTypePage : public CDialogClass<CStartTypePage, CSettingsPage> {
public:
    explicit CStartTypePage(const PageArgs& args);
    static void WriteDefaults(const CInstallContext& context, CRegistryKey& settings);

    void SetDefaults() override;
    void Save(CRegistryKey& settings) override;

private:
    bool ColoursLabels() const override { return true; }
    COLORREF LabelColor(int id) const override;

    void OnTypeChange();     // enables the click conditions only for type 2
    void UpdatePushLabel();  // "押していた場合" or "押していない場合"
    void ShowDrivePage();

    StartType m_registeredType = kStartTypeMenuOnly;  // what the shell registration said when the page was built
    CInstallContext* m_context = nullptr;
};

// The notice of every round of install-time defaults, with no window of the settings behind it.
void ShowStartTypeDefaultsNotice();
