// Settings values of a page as a test states them.
#include "PageValues.h"

#include "common/Text.h"
#include "product/InstallContext.h"
#include "support/BoxResponder.h"
#include "support/TempDir.h"

// Each value is written with its own type and bytes, so tests can store mistyped or short values
// too.
void StoreSettings(const ValueList& values) {
    for (const NamedValue& value : values) StoreValue(HKEY_CURRENT_USER, kSettingsKey, value.name, value.value);
}

void ExpectSettings(const ValueList& values) {
    for (const NamedValue& value : values)
        EXPECT_EQ(value.value, ReadValue(HKEY_CURRENT_USER, kSettingsKey, value.name)) << value.name;
}

// Missing() stands for a value that is absent from the settings key.
void ExpectNoneWritten(const ValueList& values) {
    for (const NamedValue& value : values)
        EXPECT_EQ(Missing(), ReadValue(HKEY_CURRENT_USER, kSettingsKey, value.name)) << value.name;
}

void PageFixture::OpenWith(const ValueList& stored) {
    // The old window goes first, then the key is wiped, then Version and the row's values are
    // written. Open then reads only what this row stored.
    window.reset();
    DeleteTree(HKEY_CURRENT_USER, kSettingsKey);
    StoreValue(HKEY_CURRENT_USER, kSettingsKey, "Version", Sz("1.91"));
    StoreSettings(stored);
    Open();
}

void PageFixture::ExpectSaved(const ValueList& saved) {
    // Apply(false) saves without the confirmation. A failed ASSERT returns from this helper only,
    // and the calling test goes on.
    ASSERT_TRUE(window->Apply(false));
    ExpectSettings(saved);
}

bool SeedLikeTheInstall(CSettingsWindow& window) {
    // The install has made its folder, with the plug-in folder, before it seeds the settings.
    CTempDir installDir;
    // The install folder already contains its plug-in folder when seeding starts.
    CreateDirectoryA(installDir.File("for Susie Plugin").c_str(), nullptr);
    return SeedLikeTheInstall(window, installDir);
}

bool SeedLikeTheInstall(CSettingsWindow& window, const CTempDir& installDir) {
    // The window's context is pointed at installDir. If Copy fails, the seed returns false before
    // any page is reset.
    if (!Copy(window.Context().installDir, installDir.Path().c_str())) return false;
    CBoxResponder boxes{kStartTypeDefaultsNotice};
    window.ResetAllPages();
    return window.Apply(false);
}

// Marker colours go on a memory DC first. A page that leaves a colour unset is seen as returning
// 1,2,3 or 4,5,6 rather than a real colour.
LabelPaint PaintOf(HWND page, int id) {
    HDC dc = CreateCompatibleDC(nullptr);
    SetTextColor(dc, RGB(1, 2, 3));
    SetBkColor(dc, RGB(4, 5, 6));
    LRESULT brush = SendMessageA(page, WM_CTLCOLORSTATIC, reinterpret_cast<WPARAM>(dc),
                                 reinterpret_cast<LPARAM>(GetDlgItem(page, id)));
    LabelPaint paint = {GetTextColor(dc), GetBkColor(dc),
                        brush == reinterpret_cast<LRESULT>(GetSysColorBrush(COLOR_BTNFACE))};
    DeleteDC(dc);
    return paint;
}
