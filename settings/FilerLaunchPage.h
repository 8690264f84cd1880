// The page "ファイラ等起動": what a (double-)click on a drive or folder starts, with no key, with Shift
// and with Ctrl held: a normal folder window, Explorer with its tree, or a command line of the user's own.
#pragma once
#include <memory>

#include "settings/ProgramCommandEdit.h"
#include "settings/SettingsPage.h"

class CFilerLaunchPage : public CDialogClass<CFilerLaunchPage, CSettingsPage> {
public:
    static constexpr int kCases = 3;  // no key, Shift, Ctrl

    explicit CFilerLaunchPage(const PageArgs& args);

    static void WriteDefaults(const CInstallContext& context, CRegistryKey& settings);

    void SetDefaults() override;
    void Save(CRegistryKey& settings) override;

private:
    void OnFirstShow() override;  // the three lines
    bool ColoursLabels() const override { return true; }
    COLORREF LabelColor(int id) const override;

    void Assign(int line, const char* value);
    void OnListSelection();
    void OnChoice(int radioId);
    void OnCommandEdit();
    void ClearCommand() { m_commandEdit->Clear(); }
    void BrowseCommand() { m_commandEdit->Browse(); }
    void ShowCommand(const char* text);  // the page's own text, not a change by the user

    char m_filer[kCases][260] = {};
    std::unique_ptr<CProgramCommandEdit> m_commandEdit;
    bool m_showingCommand = false;
};
