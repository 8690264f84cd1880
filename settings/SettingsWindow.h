// CSettingsWindow: the tabbed settings dialog of "set". The install uses the same object unshown to
// write a complete set of values where a running tray keeps the user's own, and WriteDefaultSettings
// where every value is a default. One exists per process; pages get it through their PageArgs.
#pragma once
#include <windows.h>

#include <memory>

#include "common/DialogWindow.h"
#include "common/WindowDecor.h"

class CInstallContext;
class CSettingsTabs;
struct PageDefinition;

class CSettingsWindow : public CDialogClass<CSettingsWindow> {
public:
    // Built hidden, every page loaded; pages is for tests that need a page of their own.
    explicit CSettingsWindow(HINSTANCE instance, const PageDefinition* pages = nullptr);
    ~CSettingsWindow() override;  // context, then pages, then the dialog

    // The window and every page were made; otherwise the failure was reported and the mode ends.
    bool IsReady() const;

    void ResetAllPages();  // "インストール時の設定": every page's defaults, nothing written
    // The OK sequence. False when a page refused or the values could not be written (the user has
    // been told); the window then stays open.
    bool Apply(bool showMessage);
    void CloseAndRemember();  // writes CurPage and closes

    CInstallContext& Context() { return *m_context; }
    CSettingsTabs& Tabs() { return *m_tabs; }
    CTooltips& Tooltips() { return m_tooltips; }  // the window's and every page's tools

    INT_PTR OnMessage(UINT msg, WPARAM wp, LPARAM lp) override;

private:
    INT_PTR OnCommand(int id, int code) override;
    // The three parts of OK, kept apart: the pages' values, the tray's notice, the window's own end.
    bool SaveAll();          // false, with the user told, when nothing or not everything was written
    void NotifyTray() const; // a hung or vanished tray window is skipped after a short wait
    void ConfirmAndClose();  // the confirmation with the window hidden, then CurPage and the close

    std::unique_ptr<CInstallContext> m_context;
    std::unique_ptr<CSettingsTabs> m_tabs;
    CTooltips m_tooltips;
    // Once OK, Cancel or the close box has started, or while a button's work runs, clicks that were
    // already queued (a double click, OK after Cancel) are ignored.
    bool m_closing = false;
    bool m_busy = false;
    bool m_painted = false;  // the tooltips are made once the window has been painted
};

// The "set" mode.
void RunSettingsWindow(HINSTANCE instance);

// What the install's unshown settings window writes after "インストール時の設定", without the window or its
// pages: every page's defaults, the start type notice and registration, the plug-in folder's note, the
// same boxes for the same failures, and the tray told. False when not everything was written (the user
// has been told).
bool WriteDefaultSettings();
