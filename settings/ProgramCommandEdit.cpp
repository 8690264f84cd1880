// Program-command edit box: browse, drop, clear.
#include "settings/ProgramCommandEdit.h"

#include <commdlg.h>
#include <shellapi.h>

#include "common/DialogControls.h"
#include "common/Text.h"

namespace {
// The edit box finds its object through a property: two pages may each have one.
const char kOwnerProperty[] = "CVNProgramCommandEdit";
}  // namespace

CProgramCommandEdit::CProgramCommandEdit(HWND dialog, int editId)
    : m_dialog(dialog), m_editId(editId), m_edit(GetDlgItem(dialog, editId)) {
    SetPropA(m_edit, kOwnerProperty, this);
    m_previous = reinterpret_cast<WNDPROC>(
        SetWindowLongPtrA(m_edit, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&CProgramCommandEdit::EditProc)));
}

CProgramCommandEdit::~CProgramCommandEdit() {
    if (!IsWindow(m_edit)) return;
    SetWindowLongPtrA(m_edit, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(m_previous));
    RemovePropA(m_edit, kOwnerProperty);
}

LRESULT CALLBACK CProgramCommandEdit::EditProc(HWND edit, UINT msg, WPARAM wp, LPARAM lp) {
    auto* self = static_cast<CProgramCommandEdit*>(GetPropA(edit, kOwnerProperty));
    if (self == nullptr) return DefWindowProcA(edit, msg, wp, lp);
    if (msg == WM_DROPFILES) {
        HDROP drop = reinterpret_cast<HDROP>(wp);
        char path[260] = "";
        UINT length = DragQueryFileA(drop, 0, path, sizeof path);
        DragFinish(drop);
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
        controls.EditReplaceSel(m_editId, path);
        return;
    }
    char command[300];
    if (Format(command, "\"%s\" \"%%l\"", path)) controls.SetText(m_editId, command);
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
    if (GetOpenFileNameA(&dialog) && file[0] != '\0') InsertProgramPath(file);
}

void CProgramCommandEdit::Clear() { CDialogControls(m_dialog).SetText(m_editId, ""); }
