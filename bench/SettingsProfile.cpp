// Where the settings window's opening time goes: builds the window as "CVNSetup.exe set" does and prints
// the milliseconds of each step: from the process's creation to main, the start-up call, the
// installation context, every page, showing and painting, and the window's end. With any argument
// ("SettingsProfile bare") it then times the same templates made without their pages' code.
// "SettingsProfile seed" times nothing: it writes every page's values into the settings key as the install
// does for a key without them, so that the window is timed as a user finds it after installing.
#include <windows.h>
#include <commctrl.h>

#include <array>
#include <cstdio>
#include <utility>

#include "SettingsWindowIds.h"
#include "common/WindowLoop.h"
#include "common/RegistryKey.h"
#include "product/InstallContext.h"
#include "product/ProductNames.h"
#include "settings/PageTable.h"
#include "settings/SettingsWindow.h"

namespace {
LARGE_INTEGER g_frequency;
LARGE_INTEGER g_last;
double g_pages[kSettingsTabCount];

double Lap() {
    LARGE_INTEGER now;
    QueryPerformanceCounter(&now);
    double ms = (now.QuadPart - g_last.QuadPart) * 1000.0 / g_frequency.QuadPart;
    g_last = now;
    return ms;
}

template <int I>
CSettingsPage* TimedMake(const PageArgs& args) {
    Lap();
    CSettingsPage* page = kSettingsPages[I].create(args);
    g_pages[I] = Lap();
    return page;
}

template <int... I>
constexpr std::array<PageDefinition, kSettingsTabCount> TimedTable(std::integer_sequence<int, I...>) {
    return {{{kSettingsPages[I].caption, kSettingsPages[I].templateId, TimedMake<I>, kSettingsPages[I].writeDefaults}...}};
}
// The same templates without their pages' code, for the page-by-page comparison.
void TimeBareTemplates(HINSTANCE instance) {
    Lap();
    HWND window = CreateDialogParamA(instance, MAKEINTRESOURCEA(IDD_SETTINGS), nullptr, EmptyDialogProc, 0);
    HWND tabs = GetDlgItem(window, IDC_SETTINGS_TABS);
    std::printf("%-28s %7.1f\n", "bare template 111", Lap());
    double sum = 0;
    for (int i = 0; i < kSettingsTabCount; ++i) {
        TCITEMA item = {};
        item.mask = TCIF_TEXT;
        item.pszText = const_cast<char*>(kSettingsPages[i].caption);
        SendMessageA(tabs, TCM_INSERTITEMA, i, reinterpret_cast<LPARAM>(&item));
        CreateDialogParamA(instance, MAKEINTRESOURCEA(kSettingsPages[i].templateId), tabs, EmptyDialogProc, 0);
        double ms = Lap();
        sum += ms;
        std::printf("  bare page %-2d %14s %7.1f\n", i, "", ms);
    }
    std::printf("%-28s %7.1f\n", "bare pages", sum);
    DestroyWindow(window);
}
}  // namespace

int main(int argc, char** argv) {
    if (argc > 1 && lstrcmpA(argv[1], "seed") == 0) {
        CRegistryKey(HKEY_CURRENT_USER, kSettingsKeyPath, KEY_SET_VALUE, true);
        CSettingsWindow settings(GetModuleHandleA(nullptr));
        // A page shows its install-time value for each value missing; the install-time settings button
        // (ResetAllPages) would only add its message box.
        return settings.IsReady() && settings.Apply(false) ? 0 : 1;
    }
    QueryPerformanceFrequency(&g_frequency);
    FILETIME created, exited, kernel, user, now;
    GetProcessTimes(GetCurrentProcess(), &created, &exited, &kernel, &user);
    GetSystemTimeAsFileTime(&now);
    QueryPerformanceCounter(&g_last);
    auto toMs = [](const FILETIME& t) { return (static_cast<ULONGLONG>(t.dwHighDateTime) << 32 | t.dwLowDateTime) / 10000.0; };
    std::printf("%-28s %7.1f\n", "process start to main", toMs(now) - toMs(created));

    InitCommonControls();
    std::printf("%-28s %7.1f\n", "InitCommonControls", Lap());
    {
        CInstallContext context(false);  // as the settings window builds its own
        std::printf("%-28s %7.1f\n", "CInstallContext (separate)", Lap());
    }
    PageDefinition table[kSettingsTabCount];
    auto timed = TimedTable(std::make_integer_sequence<int, kSettingsTabCount>());
    for (int i = 0; i < kSettingsTabCount; ++i) table[i] = timed[i];
    Lap();
    auto* window = new CSettingsWindow(GetModuleHandleA(nullptr), table);
    double all = Lap();
    double pages = 0;
    for (int i = 0; i < kSettingsTabCount; ++i) {
        std::printf("  page %-2d %-19.19s %7.1f\n", i, "", g_pages[i]);
        pages += g_pages[i];
    }
    std::printf("%-28s %7.1f (pages %.1f)\n", "CSettingsWindow", all, pages);
    ShowWindow(window->Window(), SW_SHOWNORMAL);
    UpdateWindow(window->Window());
    std::printf("%-28s %7.1f\n", "show and paint", Lap());
    delete window;
    std::printf("%-28s %7.1f\n", "delete", Lap());
    if (argc > 1) TimeBareTemplates(GetModuleHandleA(nullptr));
    return 0;
}
