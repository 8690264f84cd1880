// Finding, notifying and closing the tray resident.
#include "product/Tray.h"

#include "common/Handles.h"
#include "common/RegistryKey.h"
#include "common/WindowLoop.h"
#include "product/ProductNames.h"

namespace {
constexpr UINT kSettingsChanged = WM_USER + 2;  // the tray takes up the new settings
constexpr UINT kNotifyTimeoutMs = 1500;
constexpr DWORD kExitTimeoutMs = 5000;
}  // namespace

HWND RecordedTrayWindow() {
    CRegistryKey settings(HKEY_CURRENT_USER, kSettingsKeyPath, KEY_QUERY_VALUE, false);
    DWORD tray = 0;
    if (!settings.IsOpen() || !settings.ReadNumber(kTrayHandleValue, tray)) return nullptr;
    // The handle is recorded as a DWORD and widened back to a pointer-sized handle.
    return reinterpret_cast<HWND>(static_cast<UINT_PTR>(tray));
}

void NotifyTrayOfSettings(HWND tray) {
    if (tray == nullptr || !IsWindow(tray)) return;
    DWORD_PTR answer = 0;
    // SMTO_ABORTIFHUNG gives up at once on a hung tray; otherwise the wait lasts at most 1.5
    // seconds, and the answer is ignored.
    SendMessageTimeoutA(tray, kSettingsChanged, 10, 0, SMTO_ABORTIFHUNG | SMTO_NORMAL, kNotifyTimeoutMs, &answer);
}

void CloseTrayAndWait(HWND tray) {
    if (tray == nullptr || !IsWindow(tray)) return;
    DWORD processId = 0;
    GetWindowThreadProcessId(tray, &processId);
    // The process is opened before WM_CLOSE is posted, so a handle to wait on is already held when
    // the window goes.
    UniqueHandle process(processId != 0 ? OpenProcess(SYNCHRONIZE, FALSE, processId) : nullptr);
    PostMessageA(tray, WM_CLOSE, 0, 0);
    PumpMessages();
    // This returns when the tray process ends or after 5 seconds; without a process handle there
    // is no wait.
    if (process) WaitForSingleObject(process.Get(), kExitTimeoutMs);
}
