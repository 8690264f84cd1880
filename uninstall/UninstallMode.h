// The mode "uninstall": removes the product for the current user and, when no other user keeps it, its
// shell registration, its uninstall entry and its program files.
#pragma once
#include <windows.h>

#include <memory>

#include "common/ProgressDialog.h"
#include "product/InstallContext.h"

class CUninstallMode : public CInstallContext {
public:
    explicit CUninstallMode(HINSTANCE instance) : instance(instance) {}
    ~CUninstallMode() override = default;

    // Chooses the kind with the user; when it is not 0, removes what the kind allows.
    void Run();

    HINSTANCE instance;
    std::unique_ptr<CProgressDialog> progress;  // only while the removal runs

private:
    InstallKind ChooseKind();
    void RemoveAll();
    bool RemoveCommonPart();  // true when a file in use waits for the next start of Windows
    void RemoveProgramFiles(bool& restartNeeded);
    void RemoveUserPart();
    void SetPosition(int percent);
};

void RunUninstall(HINSTANCE instance);
