// Settings values of a page as a test states them: stored before the window opens, expected after a save.
#pragma once
#include <vector>

#include "SettingsFixture.h"

struct NamedValue {
    const char* name;
    RegValue value;
};
using ValueList = std::vector<NamedValue>;

void StoreSettings(const ValueList& values);
void ExpectSettings(const ValueList& values);  // each value with its type and bytes
void ExpectNoneWritten(const ValueList& values);

// The settings window opened on a fresh settings key that holds what the install wrote and stored; the
// page's values saved as OK saves them, without the confirmation.
class PageFixture : public SettingsFixture {
protected:
    void OpenWith(const ValueList& stored);
    void ExpectSaved(const ValueList& saved);
};

// What the install does on a new installation: every page's defaults (the start type page's notice is
// answered), then a save without the confirmation.
bool SeedLikeTheInstall(CSettingsWindow& window);
class CTempDir;
bool SeedLikeTheInstall(CSettingsWindow& window, const CTempDir& installDir);  // its folder made already

// The text colour and background a label is drawn with, as the page answers WM_CTLCOLORSTATIC.
struct LabelPaint {
    COLORREF text;
    COLORREF background;
    bool buttonFaceBrush;
};
LabelPaint PaintOf(HWND page, int id);
