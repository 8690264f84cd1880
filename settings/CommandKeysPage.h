// The page "Ctrl+Key": what each of Ctrl+A to Ctrl+Z does while a menu item is highlighted, one of the
// menu program's functions by its internal name or a command line of the user's own.
#pragma once
#include <memory>

#include "common/StrList.h"
#include "settings/ProgramCommandEdit.h"
#include "settings/SettingsPage.h"

class CCommandKeysPage : public CDialogClass<CCommandKeysPage, CSettingsPage> {
public:
    static constexpr int kLetters = 26;
    static constexpr int kLineSize = 8 + 260;  // a list line: "Ctrl+A :" and a command line

    explicit CCommandKeysPage(const PageArgs& args);

    static void WriteDefaults(const CInstallContext& context, CRegistryKey& settings);

    void SetDefaults() override;
    void Save(CRegistryKey& settings) override;

private:
    void OnFirstShow() override;  // the function choices and the letters' lines
    bool ColoursLabels() const override { return true; }
    COLORREF LabelColor(int id) const override;

    // Gives letter the function (its internal name) or, for function -1, the command line text.
    void Assign(int letter, int function, const char* text);
    // The same without the list: the letter's line, false when the text did not fit.
    bool SetAssignment(int letter, int function, const char* text, char (&line)[kLineSize]);
    void OnListSelection();
    void OnFunctionChoice();
    void OnCommandEdit();
    void ClearCommand() { m_commandEdit->Clear(); }
    void BrowseCommand() { m_commandEdit->Browse(); }
    // Text the page itself puts into the command box is not a change by the user.
    void ShowCommand(const char* text);
    int CommandFunction() const { return m_functionNames.Find("openexe"); }

    char m_assignment[kLetters][260] = {};
    CStrList m_functionNames;
    CStrList m_functionLabels;
    std::unique_ptr<CProgramCommandEdit> m_commandEdit;
    bool m_showingCommand = false;
};
