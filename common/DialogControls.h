// CDialogControls: the controls of one dialog, addressed by id; one short method per message. It does
// not own the dialog.
#pragma once
#include <windows.h>

class CDialogControls {
public:
    explicit CDialogControls(HWND dialog = nullptr) : m_dialog(dialog) {}
    void Attach(HWND dialog) {
        m_dialog = dialog;
        m_cached = 0;
    }
    HWND Dialog() const { return m_dialog; }
    // The control's window, remembered: the system looks a dialog item up by listing every child of the
    // dialog, which under Wine is a round trip to the server for each message a page sends.
    HWND Item(int id) const;

    void SetText(int id, const char* text) const;  // a failure is reported as "SetWindowText"
    int GetText(int id, int size, char* buffer) const;
    void SetFont(int id, HFONT font, bool redraw) const;
    void Enable(int id, bool flag) const;
    void EnableRange(int first, int n, bool flag) const;  // ids first to first + n inclusive
    bool IsEnabled(int id) const;                         // true only for the result 1
    void SetCheck(int id, bool flag) const;
    bool IsChecked(int id) const;  // true only for BST_CHECKED
    // Checks button base + 1 + index of the n buttons after base; any other index clears all n.
    void SetRadio(int base, int n, int index) const;
    int GetRadio(int base, int n) const;  // the first checked button's index, or -1

    // Off while a list or combo box is filled item by item: each item would repaint it otherwise.
    void SetRedraw(int id, bool flag) const;

    void ListReset(int id) const;
    int ListAdd(int id, const char* text) const;
    int ListInsert(int id, int index, const char* text) const;
    int ListDelete(int id, int index) const;
    // LB_ERR, and an empty buffer, for an item that does not fit into size bytes with its end.
    int ListGetText(int id, int index, int size, char* buffer) const;
    int ListTextLength(int id, int index) const;  // LB_ERR for an index out of range
    int ListCurSel(int id) const;                            // LB_ERR when none
    int ListSetCurSel(int id, int index) const;
    int ListSetItemData(int id, int index, LPARAM value) const;
    LPARAM ListItemData(int id, int index) const;
    bool ListIsSelected(int id, int index) const;  // true for a result above 0
    int ListCount(int id) const;
    int ListSelCount(int id) const;
    int ListFindExact(int id, const char* text) const;  // searches the whole list
    int ListSetSel(int id, int index, bool flag) const;
    int ListSetTop(int id, int index) const;
    int ListSelItems(int id, int max, int* items) const;

    void EditLimit(int id, int bytes) const;
    void EditSelect(int id, int start, int end) const;
    void EditReplaceSel(int id, const char* text) const;  // undo allowed
    void ButtonSetIcon(int id, HICON icon) const;

    void ComboReset(int id) const;
    int ComboInsert(int id, int index, const char* text) const;
    int ComboCurSel(int id) const;  // CB_ERR when none
    int ComboSelect(int id, int index) const;
    int ComboSetItemData(int id, int index, LPARAM value) const;
    LPARAM ComboItemData(int id, int index) const;

    void UpDownSetRange(int id, int lower, int upper) const;
    void UpDownSetBuddy(int id, int buddyId) const;
    void UpDownSetPos(int id, int value) const;
    int UpDownPos(int id) const;

    void ProgressSetRange(int id, int min, int max) const;
    void ProgressSetPos(int id, int value) const;

private:
    LRESULT Send(int id, UINT msg, WPARAM wp = 0, LPARAM lp = 0) const {
        return SendMessageA(Item(id), msg, wp, lp);  // no control: 0, as SendDlgItemMessage gives
    }
    HWND m_dialog;
    static constexpr int kCacheSize = 48;  // more controls than any of the program's dialogs has
    struct CachedItem {
        int id;
        HWND window;
    };
    mutable CachedItem m_cache[kCacheSize] = {};
    mutable int m_cached = 0;  // entries in use; once full, the oldest is replaced
    mutable int m_next = 0;
};
