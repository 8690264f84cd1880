// CDialogWindow: a modeless dialog made from a template and owned by one object. Every window of the
// program (top-level windows, settings pages, the progress window) derives from it through
// CDialogClass<Self>, which gives the class its one static dialog procedure and the class-wide pointer
// through which that procedure reaches the object.
#pragma once
#include <windows.h>

#include <utility>

#include "common/DialogControls.h"

class CDialogWindow {
public:
    virtual ~CDialogWindow();  // destroys the dialog, if it was made
    CDialogWindow(const CDialogWindow&) = delete;
    CDialogWindow& operator=(const CDialogWindow&) = delete;

    HWND Window() const { return m_window; }
    bool IsCreated() const { return m_window != nullptr; }

    // Every message of the dialog, including those sent while CreateDialogParamA is still running
    // (WM_INITDIALOG, WM_MEASUREITEM of owner-drawn lists). The default handles WM_COMMAND through
    // OnCommand and WM_CTLCOLORSTATIC through the label colours; everything else gives FALSE.
    virtual INT_PTR OnMessage(UINT msg, WPARAM wp, LPARAM lp);

protected:
    CDialogWindow() = default;

    // Creates the dialog; a template that cannot be made is reported ("CreateDialogParam Error Code =n")
    // and the object stays without a window, which its owner must treat as the end of the mode. A
    // template of the system's own controls alone (buttons, edit boxes, labels, icons) may say so: the
    // common controls are then not loaded for it.
    enum class Controls { kCommon, kSystemOnly };
    bool CreateFromTemplate(HINSTANCE instance, WORD templateId, HWND parent, DLGPROC procedure,
                            Controls controls = Controls::kCommon);

    // WM_COMMAND for one control: 0 when the window acted on the notification, 1 when it did not.
    virtual INT_PTR OnCommand(int /*id*/, int /*code*/) { return 0; }
    // Windows that colour their explanatory labels return true, and the text colour of a label id.
    virtual bool ColoursLabels() const { return false; }
    virtual COLORREF LabelColor(int /*id*/) const { return GetSysColor(COLOR_WINDOWTEXT); }

    // Destroys the dialog now. A class whose controls use objects it owns (fonts) calls it first in its
    // destructor, so that the window never outlives what it draws with.
    void DestroyNow();

    HWND m_window = nullptr;
    HINSTANCE m_instance = nullptr;
    CDialogControls m_controls;

    // The dialog handle is known from the first message on, before CreateDialogParamA returns.
    INT_PTR Dispatch(HWND window, UINT msg, WPARAM wp, LPARAM lp);
};

// The class-wide part of one window class. Self is the most derived class; Base is CDialogWindow or a
// class derived from it (the settings page base). One object of each class exists at a time; while it
// lives, the class's dialog procedure reaches it, and after it is gone the procedure answers FALSE.
template <typename Self, typename Base = CDialogWindow>
class CDialogClass : public Base {
public:
    static Self* Instance() { return static_cast<Self*>(s_object); }

protected:
    template <typename... Args>
    explicit CDialogClass(Args&&... args) : Base(std::forward<Args>(args)...) {
        s_object = this;
    }
    ~CDialogClass() override {
        // A second object of the class made meanwhile keeps its own pointer.
        if (s_object == this) s_object = nullptr;
    }

    static INT_PTR CALLBACK DialogProc(HWND window, UINT msg, WPARAM wp, LPARAM lp) {
        CDialogClass* object = s_object;
        if (object == nullptr) return FALSE;
        return object->Dispatch(window, msg, wp, lp);
    }

private:
    static inline CDialogClass* s_object = nullptr;
};

// Runs a top-level window made by the caller in the window loop until it posts the quit message,
// and deletes it. A window that could not be made (its failure already reported) ends the mode at once.
void RunTopLevelWindow(CDialogWindow* window);

// A window opened from another (the lists editor from a settings page): the opener is disabled for the
// nested window's lifetime and brought back to the front afterwards, on every path.
class CDisabledOpener {
public:
    explicit CDisabledOpener(HWND opener);
    ~CDisabledOpener();
    CDisabledOpener(const CDisabledOpener&) = delete;
    CDisabledOpener& operator=(const CDisabledOpener&) = delete;

private:
    HWND m_opener;
};

// Runs window in a loop of its own while opener is disabled; returns when the window posts the quit
// message. The window object stays with the caller, who deletes it afterwards.
void RunNestedWindow(HWND opener, CDialogWindow& window);
