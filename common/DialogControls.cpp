// Dialog control helpers.
#include "common/DialogControls.h"

#include <commctrl.h>

#include "common/ErrorReport.h"

namespace {
// GetAncestor is missing from Windows 95.
HWND TopLevelOf(HWND window) {
    while (window != nullptr && (GetWindowLongA(window, GWL_STYLE) & WS_CHILD) != 0) window = GetParent(window);
    // The first window up the parent chain without WS_CHILD, or nullptr if the chain ends first.
    return window;
}
}  // namespace

// Searches the m_cached entries in use for id; a hit whose window still checks out is returned,
// while a stale hit leaves its slot in slot so that the fresh lookup overwrites it and no id is
// cached twice.
HWND CDialogControls::Item(int id) const {
    int slot = -1;
    for (int i = 0; i < m_cached && slot < 0; ++i) {
        if (m_cache[i].id != id) continue;
        HWND window = m_cache[i].window;
        // A control destroyed since, or a handle the system gave to another window, is looked up again.
        if (IsWindow(window) && GetParent(window) == m_dialog && GetDlgCtrlID(window) == id) return window;
        slot = i;
    }
    // Reached on a miss or a stale hit; this is the dialog-wide lookup the cache exists to avoid.
    HWND window = GetDlgItem(m_dialog, id);
    // A missing control is not cached, so every call for that id looks it up again.
    if (window == nullptr) return nullptr;
    // While the table has room, a new id takes the next free entry.
    if (slot < 0 && m_cached < kCacheSize) slot = m_cached++;
    // When all kCacheSize entries are used, m_next picks the victim round-robin: with 48 entries
    // it overwrites slot 0, then 1, and after 48 such misses slot 0 again.
    if (slot < 0) {
        slot = m_next;
        m_next = (m_next + 1) % kCacheSize;
    }
    m_cache[slot] = {id, window};
    return window;
}

void CDialogControls::SetText(int id, const char* text) const {
    CheckCall(SetWindowTextA(Item(id), text), "SetWindowText");
}

int CDialogControls::GetText(int id, int size, char* buffer) const { return GetWindowTextA(Item(id), buffer, size); }

void CDialogControls::SetFont(int id, HFONT font, bool redraw) const {
    Send(id, WM_SETFONT, reinterpret_cast<WPARAM>(font), redraw ? 1 : 0);
}

void CDialogControls::Enable(int id, bool flag) const {
    HWND control = Item(id);
    if (control == nullptr) return;
    // Disabling costs messages and server calls even when the control is disabled already.
    if ((IsWindowEnabled(control) != FALSE) == flag) return;
    // In a window not on the screen, which is how every page is filled, nothing has the focus or the
    // mouse for EnableWindow to take away, and asking costs two server calls a control under Wine:
    // the style and the control's own WM_ENABLE are all there is to it.
    if (!IsWindowVisible(TopLevelOf(control))) {
        // Sets or clears WS_DISABLED directly, then sends WM_ENABLE itself so that the control
        // still sees the change as it would from EnableWindow.
        LONG style = GetWindowLongA(control, GWL_STYLE);
        SetWindowLongA(control, GWL_STYLE, flag ? style & ~WS_DISABLED : style | WS_DISABLED);
        SendMessageA(control, WM_ENABLE, flag ? TRUE : FALSE, 0);
        return;
    }
    // A visible window goes through EnableWindow, which also takes the focus or mouse capture from
    // a control being disabled.
    EnableWindow(control, flag ? TRUE : FALSE);
}

void CDialogControls::EnableRange(int first, int n, bool flag) const {
    for (int id = first; id <= first + n; ++id) Enable(id, flag);
}

bool CDialogControls::IsEnabled(int id) const { return IsWindowEnabled(Item(id)) == 1; }

void CDialogControls::SetCheck(int id, bool flag) const { Send(id, BM_SETCHECK, flag ? 1 : 0); }

bool CDialogControls::IsChecked(int id) const { return Send(id, BM_GETCHECK) == BST_CHECKED; }

void CDialogControls::SetRadio(int base, int n, int index) const {
    // Button by button rather than CheckRadioButton, which visits every window of the dialog.
    for (int i = 0; i < n; ++i) Send(base + 1 + i, BM_SETCHECK, i == index ? BST_CHECKED : BST_UNCHECKED);
}

// Uses the same numbering as SetRadio, so the index it returns can be passed back to SetRadio
// unchanged.
int CDialogControls::GetRadio(int base, int n) const {
    for (int i = 0; i < n; ++i) {
        if (IsChecked(base + 1 + i)) return i;
    }
    return -1;
}

void CDialogControls::SetRedraw(int id, bool flag) const {
    HWND control = Item(id);
    SendMessageA(control, WM_SETREDRAW, flag ? TRUE : FALSE, 0);
    // Items changed while redrawing was off were never painted, so the whole control is
    // invalidated and its background erased.
    if (flag) InvalidateRect(control, nullptr, TRUE);
}

void CDialogControls::ListReset(int id) const { Send(id, LB_RESETCONTENT); }
int CDialogControls::ListAdd(int id, const char* text) const {
    return static_cast<int>(Send(id, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text)));
}
int CDialogControls::ListInsert(int id, int index, const char* text) const {
    return static_cast<int>(Send(id, LB_INSERTSTRING, index, reinterpret_cast<LPARAM>(text)));
}
int CDialogControls::ListDelete(int id, int index) const { return static_cast<int>(Send(id, LB_DELETESTRING, index)); }
int CDialogControls::ListGetText(int id, int index, int size, char* buffer) const {
    if (size <= 0) return LB_ERR;
    // Every failure path below this line leaves an empty string rather than stale bytes.
    buffer[0] = '\0';
    // The list copies the whole item whatever the buffer: ask its length first.
    LRESULT length = Send(id, LB_GETTEXTLEN, index);
    // The length excludes the terminating zero: with size 8, a 7-character item fits, while an
    // 8-character one returns LB_ERR.
    if (length == LB_ERR || length >= size) return LB_ERR;
    return static_cast<int>(Send(id, LB_GETTEXT, index, reinterpret_cast<LPARAM>(buffer)));
}
int CDialogControls::ListTextLength(int id, int index) const {
    return static_cast<int>(Send(id, LB_GETTEXTLEN, index));
}
int CDialogControls::ListCurSel(int id) const { return static_cast<int>(Send(id, LB_GETCURSEL)); }
int CDialogControls::ListSetCurSel(int id, int index) const { return static_cast<int>(Send(id, LB_SETCURSEL, index)); }
int CDialogControls::ListSetItemData(int id, int index, LPARAM value) const {
    return static_cast<int>(Send(id, LB_SETITEMDATA, index, value));
}
LPARAM CDialogControls::ListItemData(int id, int index) const { return Send(id, LB_GETITEMDATA, index); }
bool CDialogControls::ListIsSelected(int id, int index) const { return Send(id, LB_GETSEL, index) > 0; }
int CDialogControls::ListCount(int id) const { return static_cast<int>(Send(id, LB_GETCOUNT)); }
int CDialogControls::ListSelCount(int id) const { return static_cast<int>(Send(id, LB_GETSELCOUNT)); }
int CDialogControls::ListFindExact(int id, const char* text) const {
    return static_cast<int>(Send(id, LB_FINDSTRINGEXACT, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(text)));
}
int CDialogControls::ListSetSel(int id, int index, bool flag) const {
    // LB_SETSEL takes the flag in wParam and the index in lParam, the reverse of most list
    // messages; an index of -1 applies the flag to every item.
    return static_cast<int>(Send(id, LB_SETSEL, flag ? TRUE : FALSE, index));
}
int CDialogControls::ListSetTop(int id, int index) const { return static_cast<int>(Send(id, LB_SETTOPINDEX, index)); }
int CDialogControls::ListSelItems(int id, int max, int* items) const {
    // Writes at most max indices into items and returns how many were written.
    return static_cast<int>(Send(id, LB_GETSELITEMS, max, reinterpret_cast<LPARAM>(items)));
}

void CDialogControls::EditLimit(int id, int bytes) const { Send(id, EM_LIMITTEXT, bytes); }
void CDialogControls::EditSelect(int id, int start, int end) const { Send(id, EM_SETSEL, start, end); }
void CDialogControls::EditReplaceSel(int id, const char* text) const {
    Send(id, EM_REPLACESEL, TRUE, reinterpret_cast<LPARAM>(text));
}
void CDialogControls::ButtonSetIcon(int id, HICON icon) const {
    Send(id, BM_SETIMAGE, IMAGE_ICON, reinterpret_cast<LPARAM>(icon));
}

void CDialogControls::ComboReset(int id) const { Send(id, CB_RESETCONTENT); }
int CDialogControls::ComboInsert(int id, int index, const char* text) const {
    return static_cast<int>(Send(id, CB_INSERTSTRING, index, reinterpret_cast<LPARAM>(text)));
}
int CDialogControls::ComboCurSel(int id) const { return static_cast<int>(Send(id, CB_GETCURSEL)); }
int CDialogControls::ComboSelect(int id, int index) const { return static_cast<int>(Send(id, CB_SETCURSEL, index)); }
int CDialogControls::ComboSetItemData(int id, int index, LPARAM value) const {
    return static_cast<int>(Send(id, CB_SETITEMDATA, index, value));
}
LPARAM CDialogControls::ComboItemData(int id, int index) const { return Send(id, CB_GETITEMDATA, index); }

void CDialogControls::UpDownSetRange(int id, int lower, int upper) const {
    // UDM_SETRANGE takes the maximum in the low word and the minimum in the high word, hence the
    // order upper, lower.
    Send(id, UDM_SETRANGE, 0, MAKELPARAM(upper, lower));
}
void CDialogControls::UpDownSetBuddy(int id, int buddyId) const {
    // The buddy is resolved through Item, so it shares the same cache as every other id.
    Send(id, UDM_SETBUDDY, reinterpret_cast<WPARAM>(Item(buddyId)));
}
// UDM_SETPOS reads only the low word, so value is cut to 16 bits.
void CDialogControls::UpDownSetPos(int id, int value) const { Send(id, UDM_SETPOS, 0, MAKELPARAM(value, 0)); }
int CDialogControls::UpDownPos(int id) const { return static_cast<int>(Send(id, UDM_GETPOS)); }

void CDialogControls::ProgressSetRange(int id, int min, int max) const {
    // PBM_SETRANGE takes min in the low word and max in the high word; both are cut to 16 bits, so
    // a max of 70000 becomes 4464.
    Send(id, PBM_SETRANGE, 0, MAKELPARAM(min, max));
}
void CDialogControls::ProgressSetPos(int id, int value) const { Send(id, PBM_SETPOS, value); }
