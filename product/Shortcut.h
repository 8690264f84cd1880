// Shortcut files of the product, made through the shell's link object.
#pragma once

// Writes linkPath as a shortcut to target with its working directory and arguments (taken as they are,
// not quoted). With askBeforeReplacing an existing file is replaced only when the user agrees. Nothing is
// shown; false when the shortcut could not be written (an existing one the user keeps is no failure).
bool MakeShortcut(const char* linkPath, const char* workingDir, const char* target, const char* arguments,
                  bool askBeforeReplacing);
