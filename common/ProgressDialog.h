// CProgressDialog: the small progress window that the install and the uninstall show while they work.
// It has no loop of its own; it repaints when its owner pumps messages.
#pragma once
#include <windows.h>

class CProgressDialog {
public:
    CProgressDialog(HINSTANCE instance, const char* title);  // created, titled and shown at 0
    virtual ~CProgressDialog();                              // destroys the window
    CProgressDialog(const CProgressDialog&) = delete;
    CProgressDialog& operator=(const CProgressDialog&) = delete;

    void SetPosition(int percent);
    HWND Window() const { return m_window; }

private:
    HWND m_window;
};
