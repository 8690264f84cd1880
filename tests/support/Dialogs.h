// Driving a dialog of this process by control id, the way a user's action reaches it, then letting the
// resulting messages run.
#pragma once
#include <windows.h>

#include <string>

void Click(HWND dialog, int id);  // BM_CLICK: the button, check box or radio button notifies its parent
void SetChecked(HWND dialog, int id, bool checked);    // clicks only when the state must change
void TypeText(HWND dialog, int id, const char* text);  // WM_SETTEXT: the edit box sends EN_UPDATE
void ChooseCombo(HWND dialog, int id, int index);      // selects and sends CBN_SELCHANGE
void ChooseList(HWND dialog, int id, int index);       // selects and sends LBN_SELCHANGE
std::string TextOf(HWND dialog, int id);
std::string ComboItemText(HWND dialog, int id, int index);
bool IsCheckedBox(HWND dialog, int id);
bool IsEnabledControl(HWND dialog, int id);
void Pump();  // runs every waiting message of the thread
