// The write-rights probe of Windows NT 4.0, where a user without administrator rights may lack the
// machine-wide keys an installation writes. Other Windows kinds pass every probe.
#pragma once
#include <windows.h>

class CInstallContext;

// Whether the user may write every machine-wide key an installation writes. Only Windows NT 4.0 can
// refuse; there every key that fails is named in its own box. The install and the uninstall ask it.
bool ProbeWriteRights(const CInstallContext& context);

// Whether the user may write root\path. With allowMissingHandlers, a missing ...\ContextMenuHandlers
// counts as writable when its shellex key, or failing that its class key, may be written.
bool ProbeKey(HKEY root, const char* path, bool allowMissingHandlers);

// True except on Windows NT 4.0, where the user must be able to write both shell keys of HKCR.
bool MayChangeStartType(const CInstallContext& context);
