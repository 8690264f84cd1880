// Program-command edit box: browse, drop, clear.
#include "settings/ProgramCommandEdit.h"

#include <commdlg.h>
#include <shellapi.h>

#include <utility>
#include <vector>

#include "common/DialogControls.h"
#include "common/MessageBoxes.h"
#include "common/Ole.h"
#include "common/Shell.h"
#include "common/SystemLibrary.h"
#include "common/Text.h"

namespace {
constexpr int kMaxCommand = 259;  // bytes, without the terminating zero

// The edit boxes and their objects: two pages may each have one. A table of the process rather than a
// window property, which under Wine costs a round trip to the server for every message of the box.
std::vector<std::pair<HWND, CProgramCommandEdit*>>& Owners() {
    static std::vector<std::pair<HWND, CProgramCommandEdit*>> owners;
    return owners;
}

CProgramCommandEdit* OwnerOf(HWND edit) {
    for (const auto& owner : Owners())
        if (owner.first == edit) return owner.second;
    return nullptr;
}
}  // namespace

const char CProgramCommandEdit::kTooLongMessage[] = "起動コマンドが長すぎます。259バイト以内にしてください。";

CProgramCommandEdit::CProgramCommandEdit(HWND dialog, int editId)
    : m_dialog(dialog), m_editId(editId), m_edit(GetDlgItem(dialog, editId)) {
    Owners().emplace_back(m_edit, this);
    SendMessageA(m_edit, EM_LIMITTEXT, kMaxCommand, 0);
    m_previous = reinterpret_cast<WNDPROC>(
        SetWindowLongPtrA(m_edit, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&CProgramCommandEdit::EditProc)));
}

CProgramCommandEdit::~CProgramCommandEdit() {
    auto& owners = Owners();
    for (auto it = owners.begin(); it != owners.end();) it = it->second == this ? owners.erase(it) : it + 1;
    if (!IsWindow(m_edit)) return;
    SetWindowLongPtrA(m_edit, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(m_previous));
}

LRESULT CALLBACK CProgramCommandEdit::EditProc(HWND edit, UINT msg, WPARAM wp, LPARAM lp) {
    CProgramCommandEdit* self = OwnerOf(edit);
    if (self == nullptr) return DefWindowProcA(edit, msg, wp, lp);
    if (msg == WM_DROPFILES) {
        HDROP drop = reinterpret_cast<HDROP>(wp);
        char path[260] = "";
        UINT length = ShellDragQueryFile(drop, 0, path, sizeof path);
        ShellDragFinish(drop);
        if (length > 0 && length < sizeof path) self->InsertProgramPath(path);
        return 0;
    }
    return CallWindowProcA(self->m_previous, edit, msg, wp, lp);
}

void CProgramCommandEdit::InsertProgramPath(const char* path) {
    CDialogControls controls(m_dialog);
    char current[260] = "";
    controls.GetText(m_editId, sizeof current, current);
    if (current[0] != '\0') {
        // Counted as if nothing were selected: the selection's size in bytes is not known on NT.
        if (lstrlenA(current) + lstrlenA(path) > kMaxCommand) {
            ErrorBox(m_dialog, kTooLongMessage);
            return;
        }
        controls.EditReplaceSel(m_editId, path);
        return;
    }
    char command[kMaxCommand + 1];
    if (!Format(command, "\"%s\" \"%%l\"", path)) {
        ErrorBox(m_dialog, kTooLongMessage);
        return;
    }
    controls.SetText(m_editId, command);
}

bool CProgramCommandEdit::ReadCommand(char (&command)[260]) const {
    // Read with room to spare, so that the length in bytes is exact and no double-byte character is cut.
    char text[4 * (kMaxCommand + 1)] = "";
    GetWindowTextA(m_edit, text, sizeof text);
    if (!Copy(command, text)) {
        ErrorBox(m_dialog, kTooLongMessage);
        return false;
    }
    return true;
}

void CProgramCommandEdit::Browse() {
    char file[260] = "";
    OPENFILENAMEA dialog = {};
    dialog.lStructSize = OPENFILENAME_SIZE_VERSION_400A;  // 76 bytes, as every Windows of ours knows it
    dialog.lpstrFilter = "exeファイル(*.exe)\0*.exe\0";
    dialog.nFilterIndex = 1;
    dialog.lpstrFile = file;
    dialog.nMaxFile = sizeof file;
    dialog.lpstrTitle = "ファイル名の指定";
    dialog.Flags = OFN_READONLY | OFN_HIDEREADONLY | OFN_NOCHANGEDIR | OFN_FILEMUSTEXIST;
    dialog.lpstrDefExt = "*.exe";
    NeedOle();  // the chooser shows the shell's folder view
    auto choose = SystemFunctionOf<BOOL(WINAPI*)(LPOPENFILENAMEA)>("comdlg32.dll", "GetOpenFileNameA");
    if (choose != nullptr && choose(&dialog) && file[0] != '\0') InsertProgramPath(file);
}

void CProgramCommandEdit::Clear() { CDialogControls(m_dialog).SetText(m_editId, ""); }
