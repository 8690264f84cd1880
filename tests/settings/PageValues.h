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

// What the install does on a new installation: every page's defaults (the start type page's notice is
// answered), then a save without the confirmation.
bool SeedLikeTheInstall(CSettingsWindow& window);

// The text colour and background a label is drawn with, as the page answers WM_CTLCOLORSTATIC.
struct LabelPaint {
    COLORREF text;
    COLORREF background;
    bool buttonFaceBrush;
};
LabelPaint PaintOf(HWND page, int id);
