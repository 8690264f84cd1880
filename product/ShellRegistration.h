// The shell registration of the product: the context-menu extension CVNList.dll, and the verb
// "Corvane(&A)" on drives and folders whose presence and default-ness make the start type.
#pragma once
#include <windows.h>

class CInstallContext;

// How the menu is reached from a drive or a folder; the numbers are the words "starttype0" to
// "starttype2" and the items of the start type page's list.
enum StartType : int {
    kStartTypeMenuOnly = 0,     // by starting CVNMain.exe; no verb
    kStartTypeVerb = 1,         // the verb "Corvane(&A)" on drives and folders
    kStartTypeVerbDefault = 2,  // the verb, as their default action
};


// Registry failures are ignored and nothing is shown: the install and the uninstall probe the rights
// beforehand where they can be missing (Windows NT 4.0).
void RegisterExtension(const CInstallContext& context);
void UnregisterExtension(const CInstallContext& context);
void AddVerbs(const CInstallContext& context);
void RemoveVerbs(const CInstallContext& context);
// 0: no verb; 1: the verb; 2: the verb as the default action of drives and folders. Types 1 and 2 need
// a usable installation folder (known, without a quote, short enough for the command): without one
// nothing is changed, the user is told why, and the result is false. A key that cannot be written or
// deleted (a user without the rights on Windows NT) does not stop the rest; one box owned by owner
// names every such key, and the result is false.
bool SetStartType(const CInstallContext& context, StartType type, HWND owner = nullptr);

// The start type the shell registration shows now. Only the drive's keys are looked at, and through
// HKEY_CLASSES_ROOT on every Windows, as the menu program itself finds the verb.
StartType DetectStartType();
