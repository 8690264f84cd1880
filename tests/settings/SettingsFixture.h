// The real settings window, built from the real templates in the test executable, with a clean settings
// key and no start type registered; helpers to end its loop as the program's loop ends.
#pragma once
#include <windows.h>
#include <commctrl.h>

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "settings/SettingsTabs.h"
#include "settings/SettingsWindow.h"
#include "support/BoxResponder.h"
#include "support/Registry.h"
#include "support/WindowChecks.h"

constexpr char kSettingsKey[] = "Software\\Velden\\Corvane";

// The box that ends a successful OK, and the start type page's notice that every round of install-time
// defaults shows.
inline const ExpectedBox kSettingsSavedBox = {"設定の書き込みが終了しました", "Corvane", MB_OK | MB_ICONINFORMATION,
                                              IDOK};
inline const ExpectedBox kStartTypeDefaultsNotice = {
    "ドライブ・フォルダの（ダブル）クリックでメニュー起動にしました。\n右クリックからメニュー起動をする方法も試してくだ"
    "さい。",
    "Corvane", MB_OK | MB_ICONINFORMATION, IDOK};

// The classes of a machine without the product: shell keys with no verb of ours.
inline void ResetShellClasses() {
    for (const char* shell : {"Directory\\shell", "Drive\\shell"}) {
        DeleteTree(HKEY_CLASSES_ROOT, shell);
        StoreValue(HKEY_CLASSES_ROOT, (std::string(shell) + "\\open").c_str(), nullptr, Sz("開く(&O)"));
    }
}

class SettingsFixture : public testing::Test {
protected:
    void SetUp() override {
        DeleteTree(HKEY_CURRENT_USER, kSettingsKey);
        StoreValue(HKEY_CURRENT_USER, kSettingsKey, "Version", Sz("1.91"));  // the install made the key
        ResetShellClasses();
    }
    void TearDown() override {
        window.reset();
        DeleteTree(HKEY_CURRENT_USER, kSettingsKey);
        ResetShellClasses();
    }
    void Open(const PageDefinition* pages = nullptr) {
        window = std::make_unique<CSettingsWindow>(GetModuleHandleA(nullptr), pages);
        ShowWindow(window->Window(), SW_SHOWNORMAL);
        UpdateWindow(window->Window());
        // The tooltips come once the painted window's loop is idle.
        DWORD start = GetTickCount();
        while (window->Tooltips().Window() == nullptr && GetTickCount() - start < 2000) {
            MSG msg;
            while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
                TranslateMessage(&msg);
                DispatchMessageA(&msg);
            }
            Sleep(1);
        }
    }
    // Opens the window with page tab brought forward, as a user does before touching it (unless show
    // is false): some pages fill their controls only when first shown.
    void OpenAt(int tab, bool show = true) {
        Open();
        if (show) window->Tabs().SelectPage(tab);
    }
    HWND Dialog() const { return window->Window(); }
    HWND Tab() const { return GetDlgItem(Dialog(), 1003); }
    int SelectedTab() const { return static_cast<int>(SendMessageA(Tab(), TCM_GETCURSEL, 0, 0)); }
    HWND PageWindow(int index) const;
    // Presses a button of the window inside its message loop; true when the loop ended by itself.
    bool PressAndRunLoop(int buttonId);
    // Closes the window with the title bar's close box inside its loop; true when the loop ended.
    bool CloseBoxAndRunLoop();
    RegValue Setting(const char* name) const { return ReadValue(HKEY_CURRENT_USER, kSettingsKey, name); }

    std::unique_ptr<CSettingsWindow> window;
};
