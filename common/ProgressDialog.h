// CProgressDialog: the small progress window that the install and the uninstall show while they work.
// It has no loop of its own; it repaints when its owner pumps messages.
#pragma once
#include <windows.h>

#include "common/DialogWindow.h"

class CProgressDialog : public CDialogClass<CProgressDialog> {
public:
    CProgressDialog(HINSTANCE instance, const char* title);  // created, titled and shown at 0

    void SetPosition(int percent);
};
