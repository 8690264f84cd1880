// Dialog driving helpers.
#include "support/Dialogs.h"

#include "common/WindowLoop.h"

// PumpMessages handles every message already waiting, so the effects of an action have run before
// the test reads the dialog.
void Pump() { PumpMessages(); }

void Click(HWND dialog, int id) {
    // BM_CLICK is sent, so the control has handled the click before the call returns; Pump then
    // runs whatever that click posted.
    SendDlgItemMessageA(dialog, id, BM_CLICK, 0, 0);
    Pump();
}

void SetChecked(HWND dialog, int id, bool checked) {
    // Compares first, so a box already in the wanted state gets no click and its parent no
    // notification.
    if (IsCheckedBox(dialog, id) != checked) Click(dialog, id);
}

void TypeText(HWND dialog, int id, const char* text) {
    SetDlgItemTextA(dialog, id, text);
    Pump();
}

void ChooseCombo(HWND dialog, int id, int index) {
    SendDlgItemMessageA(dialog, id, CB_SETCURSEL, index, 0);
    // CB_SETCURSEL does not notify the parent, so the CBN_SELCHANGE a user's choice would bring is
    // sent by hand, with the combo's window as lParam.
    SendMessageA(dialog, WM_COMMAND, MAKEWPARAM(id, CBN_SELCHANGE), reinterpret_cast<LPARAM>(GetDlgItem(dialog, id)));
    Pump();
}

void ChooseList(HWND dialog, int id, int index) {
    SendDlgItemMessageA(dialog, id, LB_SETCURSEL, index, 0);
    SendMessageA(dialog, WM_COMMAND, MAKEWPARAM(id, LBN_SELCHANGE), reinterpret_cast<LPARAM>(GetDlgItem(dialog, id)));
    Pump();
}

std::string TextOf(HWND dialog, int id) {
    char text[1024] = "";
    GetDlgItemTextA(dialog, id, text, sizeof text);
    return text;
}

std::string ComboItemText(HWND dialog, int id, int index) {
    char text[1024] = "";
    // An item of 1024 characters or more would not fit with its terminator, so the length is
    // checked first and such an item gives "".
    if (SendDlgItemMessageA(dialog, id, CB_GETLBTEXTLEN, index, 0) >= static_cast<LRESULT>(sizeof text)) return "";
    SendDlgItemMessageA(dialog, id, CB_GETLBTEXT, index, reinterpret_cast<LPARAM>(text));
    return text;
}

bool IsCheckedBox(HWND dialog, int id) { return IsDlgButtonChecked(dialog, id) == BST_CHECKED; }
bool IsEnabledControl(HWND dialog, int id) { return IsWindowEnabled(GetDlgItem(dialog, id)) != FALSE; }
