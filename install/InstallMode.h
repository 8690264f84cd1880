// CInstallMode: the object of the install mode (no mode word): the installation context with the
// instance handle and the progress window of the run.
#pragma once
#include <windows.h>

#include <memory>

#include "common/ProgressDialog.h"
#include "product/InstallContext.h"

class CInstallMode : public CInstallContext {
public:
    // The shell's folders are looked up when the install runs: loading the shell for them delayed the
    // install window, which needs none of them.
    explicit CInstallMode(HINSTANCE instance) : CInstallContext(false), instance(instance) {}

    HINSTANCE instance;
    std::unique_ptr<CProgressDialog> progress;  // made and ended by the install run
    // The installation the uninstall entry named when the mode began (installDir becomes the chosen one).
    char existingInstallDir[260] = "";
};

// The install mode: the checks, the install kind, then the install window until it closes.
void RunInstallMode(HINSTANCE instance);
