// The mode "alluninstall": every trace of Corvane and of its siblings Brindle and Sorrel, from a fixed
// table of files and registry keys, each file only after the user agreed.
#pragma once
#include <windows.h>

class CInstallContext;

// Asks once, then goes through the tables and ends with the closing notice; declining changes nothing.
void FullUninstall(const CInstallContext& context);
void RunFullUninstall(HINSTANCE instance);

// <directory><name> (name begins with a backslash), deleted when it exists and the user agrees.
void ConfirmAndDelete(const char* directory, const char* name);
// Deletes root\path when it exists, with its subkeys when withSubkeys; a key that cannot go (without
// withSubkeys, one that has subkeys on NT) is named in an error box.
void AUDelRegKey(HKEY root, const char* path, bool withSubkeys);
// Deletes the default value of root\path when it holds a non-empty text.
void AUDelRegSValue(HKEY root, const char* path);
