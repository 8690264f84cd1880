// The shell registration of the product: the context-menu extension CVNList.dll, and the verb
// "Corvane(&A)" on drives and folders whose presence and default-ness make the start type.
#pragma once
#include <windows.h>

class CInstallContext;

extern const char kExtensionClsid[];  // "{5B1C7A40-3E2D-4F61-8A9B-2C4D6E8F0A13}"

// Registry failures are ignored and nothing is shown: the install and the start type page probe the
// rights beforehand where they can be missing (Windows NT 4.0).
void RegisterExtension(const CInstallContext& context);
void UnregisterExtension(const CInstallContext& context);
void AddVerbs(const CInstallContext& context);
void RemoveVerbs(const CInstallContext& context);
// 0: no verb; 1: the verb; 2: the verb as the default action of drives and folders. Types 1 and 2 need
// a usable installation folder (known, without a quote, short enough for the command): without one
// nothing is changed, the user is told why, and the result is false. Type 0 always works.
bool SetStartType(const CInstallContext& context, int type);

// Whether the user may write root\path. With allowMissingHandlers, a missing ...\ContextMenuHandlers
// counts as writable when its shellex key, or failing that its class key, may be written.
bool ProbeKey(HKEY root, const char* path, bool allowMissingHandlers);
// True except on Windows NT 4.0, where the user must be able to write both shell keys of HKCR.
bool MayChangeStartType(const CInstallContext& context);
