// The tray resident CVNTray.exe, as every mode meets it: through the window handle it records in the
// settings key. The record may be stale (the tray ended, or the handle now names another program's
// window), so nothing is sent to a handle that no longer names a window.
#pragma once
#include <windows.h>

// The handle the tray last recorded (CVNTrayHandle), or null when none is recorded.
HWND RecordedTrayWindow();

// Tells a running tray that the settings changed; a hung tray is given up on after a short wait.
void NotifyTrayOfSettings(HWND tray);

// Asks a running tray to end and waits for its process, at most a few seconds, so that its files can be
// replaced or deleted; whatever it still holds afterwards is left to the next start of Windows.
void CloseTrayAndWait(HWND tray);
