// Filer launch page (template 119).
#include "settings/FilerLaunchPage.h"

#include "FilerLaunchPageIds.h"
#include "common/RegistryKey.h"
#include "common/Text.h"

namespace {

// All three tables are indexed by case: 0 no key, 1 Shift, 2 Ctrl. An empty value means a normal
// folder window and "exp" means Explorer with its tree.
const char* const kValueNames[CFilerLaunchPage::kCases] = {"Filer0", "Filer1", "Filer2"};
const char* const kDefaults[CFilerLaunchPage::kCases] = {"", "exp", ""};
const char* const kPrefixes[CFilerLaunchPage::kCases] = {"(なし):", "Shift :", "Ctrl  :"};
// The width of each prefix; Assign sizes its line buffer as this plus 260 for the value.
constexpr int kPrefixLength = 7;
const char kExplorer[] = "exp";  // case-sensitive: "EXP" is a command line
// OnListSelection treats a value equal to this as no selected line and disables the choices and
// the command controls.
const char kNoLine[] = "?";      // what the choice shows while no line is selected

// The radio buttons follow the group box, in the order of the choices.
constexpr int kChoiceBase = IDC_FILER_GROUP;
static_assert(IDC_FILER_FOLDER == kChoiceBase + 1 && IDC_FILER_COMMAND_CHOICE == kChoiceBase + 3,
              "the three choices follow their group box");
// These are enabled only while the command choice is selected.
constexpr int kCommandControls[] = {IDC_FILER_CLEAR, IDC_FILER_BROWSE, IDC_FILER_COMMAND_LABEL, IDC_FILER_COMMAND};
constexpr COLORREF kBlue = RGB(0, 0, 255);

// The list's text for a value: "" shows as a normal folder, "exp" as Explorer with its tree, and
// anything else, such as "EXP", shows as it is.
const char* Shown(const char* value) {
    if (value[0] == '\0') return "通常のフォルダ";
    if (lstrcmpA(value, kExplorer) == 0) return "ツリー付きエクスプローラ";
    return value;
}

}  // namespace

CFilerLaunchPage::CFilerLaunchPage(const PageArgs& args) {
    static const PageCommand commands[] = {
        {IDC_FILER_LIST, LBN_SELCHANGE, &CFilerLaunchPage::OnListSelection},
        {IDC_FILER_FOLDER, BN_CLICKED, &CFilerLaunchPage::OnChoice},
        {IDC_FILER_EXPLORER, BN_CLICKED, &CFilerLaunchPage::OnChoice},
        {IDC_FILER_COMMAND_CHOICE, BN_CLICKED, &CFilerLaunchPage::OnChoice},
        {IDC_FILER_COMMAND, EN_UPDATE, &CFilerLaunchPage::OnCommandEdit},
        {IDC_FILER_STANDARD, BN_CLICKED, &CFilerLaunchPage::SetDefaults},
        {IDC_FILER_CLEAR, BN_CLICKED, &CFilerLaunchPage::ClearCommand},
        {IDC_FILER_BROWSE, BN_CLICKED, &CFilerLaunchPage::BrowseCommand},
    };
    SetCommands(commands);
    if (!InsertTabAndCreate(args, DialogProc)) return;
    CreateTooltips();
    AddTool(IDC_FILER_LIST, "クリックして修正します");

    // A value missing, of another type or too long for the page keeps the case's default.
    for (int i = 0; i < kCases; ++i) {
        if (!Copy(m_filer[i], kDefaults[i])) m_filer[i][0] = '\0';  // the defaults are short
        args.settings.ReadText(kValueNames[i], sizeof m_filer[i], m_filer[i]);
    }
    // The command edit is built only after the dialog exists; OnCommandEdit ignores notifications
    // that arrive while it is still null.
    m_commandEdit = std::make_unique<CProgramCommandEdit>(m_window, IDC_FILER_COMMAND);
    SetFontWhenShown(IDC_FILER_LIST, 9, "ＭＳ ゴシック");
}

void CFilerLaunchPage::OnFirstShow() {
    m_controls.ListReset(IDC_FILER_LIST);
    for (const char* prefix : kPrefixes) m_controls.ListAdd(IDC_FILER_LIST, prefix);
    for (int i = 0; i < kCases; ++i) {
        char value[260];
        // Assign copies its value into m_filer[i], so it is given a separate copy rather than that
        // same buffer.
        if (!Copy(value, m_filer[i])) value[0] = '\0';  // same size: always fits
        Assign(i, value);
    }
    // The reset list has no selection, so this leaves the choices and command controls disabled
    // until a line is clicked.
    OnListSelection();
}

void CFilerLaunchPage::SetDefaults() {
    for (int i = 0; i < kCases; ++i) Assign(i, kDefaults[i]);
    // Before the first show Assign only stores the values; afterwards the controls must follow the
    // selected line's new value.
    if (HasBeenShown()) OnListSelection();
}

void CFilerLaunchPage::WriteDefaults(const CInstallContext&, CRegistryKey& settings) {
    for (int i = 0; i < kCases; ++i) settings.WriteText(kValueNames[i], kDefaults[i]);
}

void CFilerLaunchPage::Save(CRegistryKey& settings) {
    // m_filer holds every change, because Assign stores each value before it touches the list.
    for (int i = 0; i < kCases; ++i) settings.WriteText(kValueNames[i], m_filer[i]);
}

COLORREF CFilerLaunchPage::LabelColor(int id) const {
    if (id == IDC_FILER_NOTE || id == IDC_FILER_COMMAND_LABEL) return kBlue;
    return GetSysColor(COLOR_WINDOWTEXT);
}

// Out-of-range lines are ignored. A list box line cannot be retitled, so it is deleted and
// inserted again, and the selection that the delete drops is restored. If Format fails, the value
// is kept but the line's text is not refreshed.
void CFilerLaunchPage::Assign(int line, const char* value) {
    if (line < 0 || line >= kCases) return;
    if (!Copy(m_filer[line], value)) return;  // values come from 260-byte reads
    if (!HasBeenShown()) return;  // the list is filled from the values when the page is first shown
    char text[kPrefixLength + 260];
    if (!Format(text, "%s%s", kPrefixes[line], Shown(value))) return;
    bool selected = m_controls.ListCurSel(IDC_FILER_LIST) == line;
    m_controls.ListDelete(IDC_FILER_LIST, line);
    m_controls.ListInsert(IDC_FILER_LIST, line, text);
    if (selected) m_controls.ListSetCurSel(IDC_FILER_LIST, line);
}

void CFilerLaunchPage::OnListSelection() {
    int line = m_controls.ListCurSel(IDC_FILER_LIST);
    // LB_ERR (-1) or any line outside 0 to 2 counts as no selection.
    const char* value = line >= 0 && line < kCases ? m_filer[line] : kNoLine;
    if (lstrcmpA(value, kNoLine) == 0) {
        m_controls.EnableRange(kChoiceBase, 3, false);
        m_controls.SetRadio(kChoiceBase, 3, -1);
        for (int id : kCommandControls) m_controls.Enable(id, false);
        ShowCommand("");
        return;
    }
    m_controls.EnableRange(kChoiceBase, 3, true);
    // For example, "notepad" selects the command choice and puts "notepad" in the box, "exp"
    // selects Explorer, and "" selects the normal folder.
    int choice = value[0] == '\0'                  ? IDC_FILER_FOLDER
                 : lstrcmpA(value, kExplorer) == 0 ? IDC_FILER_EXPLORER
                                                   : IDC_FILER_COMMAND_CHOICE;
    // The box holds the line's own command before the choice takes the box's text for the line.
    char command[260];
    if (!Copy(command, choice == IDC_FILER_COMMAND_CHOICE ? value : "")) command[0] = '\0';
    ShowCommand(command);
    m_controls.SetRadio(kChoiceBase, 3, choice - IDC_FILER_FOLDER);
    // Besides storing the choice's value, this enables the command controls only for the command
    // choice.
    OnChoice(choice);
}

void CFilerLaunchPage::OnChoice(int radioId) {
    bool command = radioId == IDC_FILER_COMMAND_CHOICE;
    for (int id : kCommandControls) m_controls.Enable(id, command);
    int line = m_controls.ListCurSel(IDC_FILER_LIST);
    // With no line selected, only the enabling above takes effect.
    if (line == LB_ERR) return;
    if (radioId == IDC_FILER_FOLDER) Assign(line, "");
    if (radioId == IDC_FILER_EXPLORER) Assign(line, kExplorer);
    if (command) {
        char text[260];
        // A command that cannot be read leaves the line's stored value unchanged.
        if (m_commandEdit->ReadCommand(text)) Assign(line, text);
    }
}

void CFilerLaunchPage::OnCommandEdit() {
    // m_showingCommand is set while the page writes the box itself, so only the user's typing
    // reaches the line.
    if (m_showingCommand || m_commandEdit == nullptr) return;
    if (!m_controls.IsChecked(IDC_FILER_COMMAND_CHOICE)) return;
    int line = m_controls.ListCurSel(IDC_FILER_LIST);
    if (line == LB_ERR) return;
    char command[260];
    if (!m_commandEdit->ReadCommand(command)) {
        // ShowCommand's guard keeps this rewrite from coming back here.
        ShowCommand(m_filer[line]);  // the line never takes a cut command
        return;
    }
    Assign(line, command);
}

// Setting an edit's text makes it send its update notifications; the flag makes OnCommandEdit
// ignore them.
void CFilerLaunchPage::ShowCommand(const char* text) {
    m_showingCommand = true;
    m_controls.SetText(IDC_FILER_COMMAND, text);
    m_showingCommand = false;
}
