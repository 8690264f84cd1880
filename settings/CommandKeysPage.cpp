// Command keys page (template 120).
#include "settings/CommandKeysPage.h"

#include "CommandKeysPageIds.h"
#include "common/RegistryKey.h"
#include "common/Text.h"

namespace {

const struct {
    const char* name;
    const char* label;
} kFunctions[] = {
    {"none", "(なし)"},
    {"fileop", "CVNファイル操作"},
    {"rename", "名前の変更"},
    {"cut", "切り取り"},
    {"copy", "コピー"},
    {"paste", "貼り付け"},
    {"shortcut", "ショートカットの作成"},
    {"delete", "削除"},
    {"property", "プロパティ"},
    {"command", "コマンドプロンプト"},
    {"cliptoname", "フルパスをクリップボードにコピー"},
    {"undo", "やりなおし"},
    {"up", "上位のメニュー表示"},
    {"print", "プリント"},
    {"selectopen", "それを選択した状態でフォルダを開く"},
    {"preview", "プレビュー"},
    {"openexe", "起動コマンドの指定"},
};

// Install-time function of Ctrl+A to Ctrl+Z. Ctrl+X deletes: the menu has no use for cutting twice.
const char* const kDefaults[CCommandKeysPage::kLetters] = {
    "none",       "none",       "copy",  "delete",  "preview",  "fileop", "none",  // A to G
    "none",       "print",      "none",  "command", "none",     "rename",          // H to M
    "cliptoname", "selectopen", "paste", "none",    "property",                    // N to R
    "shortcut",   "cut",        "up",    "paste",   "none",     "delete", "none",  // S to Y
    "undo"};                                                                       // Z

constexpr int kPrefixLength = 8;  // "Ctrl+A :"
static_assert(CCommandKeysPage::kLineSize == kPrefixLength + 260, "a prefix and a command line");
constexpr COLORREF kBlue = RGB(0, 0, 255);

// Writes each letter's assignment under its value, "CtrlA" to "CtrlZ".
template <typename TextOf>
void WriteAssignments(CRegistryKey& settings, TextOf textOf) {
    for (int i = 0; i < CCommandKeysPage::kLetters; ++i) {
        char name[8];
        if (Format(name, "Ctrl%c", 'A' + i)) settings.WriteText(name, textOf(i));
    }
}

}  // namespace

CCommandKeysPage::CCommandKeysPage(const PageArgs& args) {
    static const PageCommand commands[] = {
        {IDC_CMDKEYS_LIST, LBN_SELCHANGE, &CCommandKeysPage::OnListSelection},
        {IDC_CMDKEYS_FUNCTION, CBN_SELCHANGE, &CCommandKeysPage::OnFunctionChoice},
        {IDC_CMDKEYS_COMMAND, EN_UPDATE, &CCommandKeysPage::OnCommandEdit},
        {IDC_CMDKEYS_STANDARD, BN_CLICKED, &CCommandKeysPage::SetDefaults},
        {IDC_CMDKEYS_CLEAR, BN_CLICKED, &CCommandKeysPage::ClearCommand},
        {IDC_CMDKEYS_BROWSE, BN_CLICKED, &CCommandKeysPage::BrowseCommand},
    };
    SetCommands(commands);
    if (!InsertTabAndCreate(args, DialogProc)) return;
    CreateTooltips();
    AddTool(IDC_CMDKEYS_LIST, "クリックして修正します");

    for (const auto& function : kFunctions) {
        m_functionNames.Add(function.name);
        m_functionLabels.Add(function.label);
    }

    // A value missing, of another type or too long for the page keeps the letter's default.
    for (int i = 0; i < kLetters; ++i) {
        char name[8];
        if (!Copy(m_assignment[i], kDefaults[i])) m_assignment[i][0] = '\0';  // names are short: always fits
        if (Format(name, "Ctrl%c", 'A' + i)) args.settings.ReadText(name, sizeof m_assignment[i], m_assignment[i]);
    }
    m_commandEdit = std::make_unique<CProgramCommandEdit>(m_window, IDC_CMDKEYS_COMMAND);
    SetFontWhenShown(IDC_CMDKEYS_LIST, 9, "ＭＳ ゴシック");
}

void CCommandKeysPage::OnFirstShow() {
    m_controls.ComboReset(IDC_CMDKEYS_FUNCTION);
    m_controls.SetRedraw(IDC_CMDKEYS_FUNCTION, false);
    for (int k = 0; k < m_functionLabels.Count(); ++k)
        m_controls.ComboInsert(IDC_CMDKEYS_FUNCTION, k, m_functionLabels.Text(k));
    m_controls.SetRedraw(IDC_CMDKEYS_FUNCTION, true);
    // Each line is made once: the list is the slowest part of the page to fill.
    m_controls.ListReset(IDC_CMDKEYS_LIST);
    m_controls.SetRedraw(IDC_CMDKEYS_LIST, false);
    for (int i = 0; i < kLetters; ++i) {
        char value[260];
        if (!Copy(value, m_assignment[i])) value[0] = '\0';  // same size: always fits
        char line[kLineSize];
        if (!SetAssignment(i, m_functionNames.Find(value), value, line)) line[0] = '\0';
        m_controls.ListInsert(IDC_CMDKEYS_LIST, i, line);
    }
    m_controls.SetRedraw(IDC_CMDKEYS_LIST, true);
    OnListSelection();
}

void CCommandKeysPage::SetDefaults() {
    for (int i = 0; i < kLetters; ++i) Assign(i, m_functionNames.Find(kDefaults[i]), kDefaults[i]);
    if (HasBeenShown()) OnListSelection();
}

void CCommandKeysPage::WriteDefaults(const CInstallContext&, CRegistryKey& settings) {
    // Each default is the stored name of its function, or a command: SetDefaults stores it unchanged.
    WriteAssignments(settings, [](int letter) { return kDefaults[letter]; });
}

void CCommandKeysPage::Save(CRegistryKey& settings) {
    WriteAssignments(settings, [this](int letter) -> const char* { return m_assignment[letter]; });
}

COLORREF CCommandKeysPage::LabelColor(int id) const {
    if (id == IDC_CMDKEYS_FUNCTION_LABEL || id == IDC_CMDKEYS_COMMAND_LABEL) return kBlue;
    return GetSysColor(COLOR_WINDOWTEXT);
}

bool CCommandKeysPage::SetAssignment(int letter, int function, const char* text, char (&line)[kLineSize]) {
    const char* stored = function != -1 ? m_functionNames.Text(function) : text;
    const char* shown = function != -1 ? m_functionLabels.Text(function) : text;
    // Both fit: names are short, commands are read as 259 bytes at most.
    return Copy(m_assignment[letter], stored) && Format(line, "Ctrl+%c :%s", 'A' + letter, shown);
}

void CCommandKeysPage::Assign(int letter, int function, const char* text) {
    if (letter < 0 || letter >= kLetters) return;
    char line[kLineSize];
    if (!SetAssignment(letter, function, text, line)) return;
    if (!HasBeenShown()) return;  // the list is filled from the assignments when the page is first shown
    bool selected = m_controls.ListCurSel(IDC_CMDKEYS_LIST) == letter;
    m_controls.ListDelete(IDC_CMDKEYS_LIST, letter);
    m_controls.ListInsert(IDC_CMDKEYS_LIST, letter, line);
    if (selected) m_controls.ListSetCurSel(IDC_CMDKEYS_LIST, letter);
}

void CCommandKeysPage::OnListSelection() {
    int line = m_controls.ListCurSel(IDC_CMDKEYS_LIST);
    bool any = line != LB_ERR;
    for (int id : {IDC_CMDKEYS_FUNCTION_LABEL, IDC_CMDKEYS_FUNCTION, IDC_CMDKEYS_CLEAR, IDC_CMDKEYS_BROWSE,
                   IDC_CMDKEYS_COMMAND_LABEL, IDC_CMDKEYS_COMMAND})
        m_controls.Enable(id, any);
    if (!any) return;

    // The line shows what the letter does; a command line that reads like a label counts as that function.
    char text[kLineSize] = "";
    if (m_controls.ListTextLength(IDC_CMDKEYS_LIST, line) < static_cast<int>(sizeof text))
        m_controls.ListGetText(IDC_CMDKEYS_LIST, line, sizeof text, text);
    const char* shown = lstrlenA(text) >= kPrefixLength ? text + kPrefixLength : "";
    int function = m_functionLabels.Find(shown);
    if (function != -1) {
        m_controls.ComboSelect(IDC_CMDKEYS_FUNCTION, function);
        ShowCommand("");
    } else {
        m_controls.ComboSelect(IDC_CMDKEYS_FUNCTION, CommandFunction());
        ShowCommand(shown);
    }
    OnFunctionChoice();
}

void CCommandKeysPage::OnFunctionChoice() {
    int function = m_controls.ComboCurSel(IDC_CMDKEYS_FUNCTION);
    if (function == CB_ERR) return;
    bool command = function == CommandFunction();
    if (!command) {
        ShowCommand("");
        Assign(m_controls.ListCurSel(IDC_CMDKEYS_LIST), function, "");
    }
    for (int id : {IDC_CMDKEYS_CLEAR, IDC_CMDKEYS_BROWSE, IDC_CMDKEYS_COMMAND_LABEL, IDC_CMDKEYS_COMMAND})
        m_controls.Enable(id, command);
}

void CCommandKeysPage::OnCommandEdit() {
    if (m_showingCommand || m_commandEdit == nullptr) return;
    if (m_controls.ComboCurSel(IDC_CMDKEYS_FUNCTION) != CommandFunction()) return;
    int letter = m_controls.ListCurSel(IDC_CMDKEYS_LIST);
    char command[260];
    if (!m_commandEdit->ReadCommand(command)) {
        // The box goes back to what the letter holds; the letter never takes a cut command.
        if (letter != LB_ERR && m_functionNames.Find(m_assignment[letter]) == -1)
            ShowCommand(m_assignment[letter]);
        else
            ShowCommand("");
        return;
    }
    Assign(letter, -1, command);
}

void CCommandKeysPage::ShowCommand(const char* text) {
    m_showingCommand = true;
    m_controls.SetText(IDC_CMDKEYS_COMMAND, text);
    m_showingCommand = false;
}
