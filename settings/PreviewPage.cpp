// Preview page (template 136).
#include "settings/PreviewPage.h"

#include <cstring>

#include "PreviewPageIds.h"
#include "common/MessageBoxes.h"
#include "common/Path.h"
#include "common/RegistryKey.h"
#include "common/Text.h"
#include "settings/SettingsWindow.h"

namespace {

const char kListValue[] = "AsTextExtList";  // the extensions, each ended by a semicolon
constexpr int kMaxListLength = 259;           // as the menu program reads it, without its zero
const char kDefaultExtensions[] = "txt;";
// The size fields are read back through 10 bytes, so they hold at most nine digits; a larger size the
// field could not show in full would be saved as another number.
constexpr int kSizeDigits = 9;
constexpr DWORD kMaxSize = 999999999;

const PageValue kValues[] = {
    {"ImageMaxWidth", IDC_PREVIEW_WIDTH, ValueKind::kNumberEdit, 300, kMaxSize},
    {"ImageMaxHeight", IDC_PREVIEW_HEIGHT, ValueKind::kNumberEdit, 400, kMaxSize},
};

}  // namespace

void LowerExtension(char* text) {
    for (char* p = text; *p != '\0'; p = const_cast<char*>(NextChar(p))) {
        if (!IsSingleByteAt(p)) continue;
        if (*p >= 'A' && *p <= 'Z') *p = static_cast<char>(*p - 'A' + 'a');
    }
}

CPreviewPage::CPreviewPage(const PageArgs& args) {
    static const PageCommand commands[] = {
        {IDC_PREVIEW_LIST, LBN_SELCHANGE, &CPreviewPage::UpdateDeleteButton},
        {IDC_PREVIEW_EXT, EN_UPDATE, &CPreviewPage::UpdateAddButton},
        {IDC_PREVIEW_ADD, BN_CLICKED, &CPreviewPage::AddExtension},
        {IDC_PREVIEW_DELETE, BN_CLICKED, &CPreviewPage::DeleteExtension},
    };
    SetCommands(commands);
    if (!InsertTabAndCreate(args, DialogProc)) return;
    m_controls.EditLimit(IDC_PREVIEW_WIDTH, kSizeDigits);
    m_controls.EditLimit(IDC_PREVIEW_HEIGHT, kSizeDigits);

    char extensions[kMaxListLength + 1];
    if (!Copy(extensions, kDefaultExtensions)) extensions[0] = '\0';  // "txt;": always fits
    args.settings.ReadText(kListValue, sizeof extensions, extensions);  // a longer text keeps the default
    ShowExtensions(extensions);
    LoadValues(args.settings, kValues);
    UpdateDeleteButton();
    UpdateAddButton();
}

void CPreviewPage::ShowExtensions(const char* extensions) {
    m_controls.ListReset(IDC_PREVIEW_LIST);
    // Each semicolon ends an entry; text after the last one is no entry.
    char entry[kMaxListLength + 1];
    size_t length = 0;
    for (const char* p = extensions; *p != '\0'; ++p) {
        if (*p == ';') {
            entry[length] = '\0';
            m_controls.ListAdd(IDC_PREVIEW_LIST, entry);
            length = 0;
        } else if (length < sizeof entry - 1) {
            entry[length++] = *p;
        }
    }
}

void CPreviewPage::SetDefaults() {
    ShowExtensions(kDefaultExtensions);
    CSettingsPage::SetDefaults();
}

void CPreviewPage::DeleteExtension() {
    int selected = m_controls.ListCurSel(IDC_PREVIEW_LIST);
    if (selected != LB_ERR) m_controls.ListDelete(IDC_PREVIEW_LIST, selected);
}

void CPreviewPage::UpdateDeleteButton() {
    m_controls.Enable(IDC_PREVIEW_DELETE, m_controls.ListCurSel(IDC_PREVIEW_LIST) != LB_ERR);
}

void CPreviewPage::UpdateAddButton() {
    char text[260] = "";
    m_controls.GetText(IDC_PREVIEW_EXT, sizeof text, text);
    m_controls.Enable(IDC_PREVIEW_ADD, text[0] != '\0');
}

int CPreviewPage::ListedLength() const {
    int length = 0;
    int count = m_controls.ListCount(IDC_PREVIEW_LIST);
    for (int i = 0; i < count; ++i)
        length += m_controls.ListTextLength(IDC_PREVIEW_LIST, i) + 1;
    return length;
}

void CPreviewPage::AddExtension() {
    char text[260] = "";
    m_controls.GetText(IDC_PREVIEW_EXT, sizeof text, text);
    if (text[0] == '\0') return;
    LowerExtension(text);
    if (m_controls.ListFindExact(IDC_PREVIEW_LIST, text) != LB_ERR) {
        ErrorBox(SettingsWindow().Window(), "既に登録済みの拡張子です");
        return;
    }
    // The saved list has room for 259 characters; an extension that does not fit is refused whole.
    if (ListedLength() + static_cast<int>(std::strlen(text)) + 1 > kMaxListLength) {
        ErrorBox(SettingsWindow().Window(), "拡張子の合計が 259 文字を超えるため追加できません");
        return;
    }
    m_controls.ListAdd(IDC_PREVIEW_LIST, text);
    m_controls.SetText(IDC_PREVIEW_EXT, "");
    m_controls.Enable(IDC_PREVIEW_ADD, false);
}

bool CPreviewPage::Validate() {
    if (NumberIn(IDC_PREVIEW_WIDTH) == 0) {
        ErrorBox(SettingsWindow().Window(), "0 を幅に指定できません");
        return false;
    }
    if (NumberIn(IDC_PREVIEW_HEIGHT) == 0) {
        ErrorBox(SettingsWindow().Window(), "0 を高さに指定できません");
        return false;
    }
    return true;
}

void CPreviewPage::WriteDefaults(const CInstallContext&, CRegistryKey& settings) {
    // The default list is written as the list box gives it back: each entry ended by a semicolon.
    settings.WriteText(kListValue, kDefaultExtensions);
    WriteTableDefaults(settings, kValues);
}

void CPreviewPage::Save(CRegistryKey& settings) {
    char extensions[kMaxListLength + 1] = "";
    size_t used = 0;
    int count = m_controls.ListCount(IDC_PREVIEW_LIST);
    for (int i = 0; i < count; ++i) {
        size_t length = static_cast<size_t>(m_controls.ListTextLength(IDC_PREVIEW_LIST, i));
        if (used + length + 2 > sizeof extensions) break;  // additions are refused before this could happen
        if (m_controls.ListGetText(IDC_PREVIEW_LIST, i, static_cast<int>(sizeof extensions - used), extensions + used) ==
            LB_ERR)
            break;
        used += length;
        extensions[used++] = ';';
        extensions[used] = '\0';
    }
    settings.WriteText(kListValue, extensions);
    CSettingsPage::Save(settings);
}
