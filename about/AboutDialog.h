// CAboutDialog: the version window of the "about" mode, with the product's name, version, credit line
// and the two links (mail and home page) that open on a double click.
#pragma once
#include <windows.h>

#include "common/DialogWindow.h"
#include "common/Handles.h"
#include "common/WindowDecor.h"

class CAboutDialog : public CDialogClass<CAboutDialog> {
public:
    explicit CAboutDialog(HINSTANCE instance);  // built hidden
    ~CAboutDialog() override;

    INT_PTR OnMessage(UINT msg, WPARAM wp, LPARAM lp) override;

private:
    INT_PTR OnCommand(int id, int code) override;
    bool ColoursLabels() const override { return true; }
    COLORREF LabelColor(int id) const override;

    CTooltips m_tooltips;
    UniqueFont m_nameFont;
    UniqueFont m_versionFont;
};

// The "about" mode.
void RunAboutDialog(HINSTANCE instance);
