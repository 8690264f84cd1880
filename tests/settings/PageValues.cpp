// Settings values of a page as a test states them.
#include "PageValues.h"

#include "support/BoxResponder.h"

void StoreSettings(const ValueList& values) {
    for (const NamedValue& value : values) StoreValue(HKEY_CURRENT_USER, kSettingsKey, value.name, value.value);
}

void ExpectSettings(const ValueList& values) {
    for (const NamedValue& value : values)
        EXPECT_EQ(value.value, ReadValue(HKEY_CURRENT_USER, kSettingsKey, value.name)) << value.name;
}

void ExpectNoneWritten(const ValueList& values) {
    for (const NamedValue& value : values)
        EXPECT_EQ(Missing(), ReadValue(HKEY_CURRENT_USER, kSettingsKey, value.name)) << value.name;
}

void PageFixture::OpenWith(const ValueList& stored) {
    window.reset();
    DeleteTree(HKEY_CURRENT_USER, kSettingsKey);
    StoreValue(HKEY_CURRENT_USER, kSettingsKey, "Version", Sz("1.91"));
    StoreSettings(stored);
    Open();
}

void PageFixture::ExpectSaved(const ValueList& saved) {
    ASSERT_TRUE(window->Apply(false));
    ExpectSettings(saved);
}

bool SeedLikeTheInstall(CSettingsWindow& window) {
    CBoxResponder boxes{
        {"ドライブ・フォルダの（ダブル）クリックでメニュー起動にしました。\n"
         "右クリックからメニュー起動をする方法も試してください。",
         "Corvane", MB_OK | MB_ICONINFORMATION, IDOK}};
    window.ResetAllPages();
    return window.Apply(false);
}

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
