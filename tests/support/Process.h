// Process-level tests: start a program of the product package, watch its windows and message boxes from
// outside, answer them, and read its exit code.
#pragma once
#include <windows.h>

#include <memory>
#include <string>
#include <vector>

#include "common/Handles.h"
#include "support/BoxResponder.h"

std::string PackageDir();  // the build's product folder, as a Windows path
std::string WindowsPath(const std::string& unixPath);

class CProcess {
public:
    // Starts "<program>" <arguments> in currentDir (the package folder when empty), with the access token
    // given (this process's when null).
    CProcess(const std::string& program, const std::string& arguments, const std::string& currentDir = "",
             HANDLE token = nullptr);
    ~CProcess();  // ends the process when it still runs
    CProcess(const CProcess&) = delete;
    CProcess& operator=(const CProcess&) = delete;

    bool Started() const { return m_info.hProcess != nullptr; }
    DWORD Id() const { return m_info.dwProcessId; }
    // The next message box of the process that is not yet answered; null after the timeout.
    HWND WaitForBox(DWORD timeoutMs = 10000);
    // A visible top-level window of the process with that title (any title when null).
    HWND WaitForWindow(const char* title, DWORD timeoutMs = 10000);
    // Reads the box, presses the button and returns what it showed.
    ShownBox Answer(HWND box, int button);
    bool WaitForExit(DWORD& exitCode, DWORD timeoutMs = 20000);
    bool Running() const;
    // How often the waits look for a box or window; a timing run looks more often than the tests need.
    void SetPollInterval(DWORD ms) { m_pollMs = ms; }

private:
    PROCESS_INFORMATION m_info = {};
    DWORD m_pollMs = 20;
    std::vector<HWND> m_answered;  // boxes already answered, which may linger a moment
};

// What a process of that id shows right now: its next message box not yet answered, or a visible
// top-level window with that title (any title when null); null when there is none.
HWND FindProcessBox(DWORD pid, const std::vector<HWND>& answered);
HWND FindProcessWindow(DWORD pid, const char* title);

// Brings a tab of another process's dialog forward with the arrow keys, as a user does, and returns the
// page then on show (null when none came).
HWND ShowTab(HWND dialog, int tabControlId, int index);

// What Windows does at its next start, before any program runs: WinInit.ini, then the delayed moves.
void RestartWindows();

// Another program holds the file open without sharing, as a running program holds a file of the product,
// until the returned process goes.
std::unique_ptr<CProcess> HoldFile(const std::string& path);

// This process's access token without the right to shut Windows down, as a user has whom an administrator
// denied it; for a CProcess.
UniqueHandle TokenWithoutShutdownRight();

// While it lives Windows refuses every restart: Wine restarts through its wineboot program, which is then
// replaced by a file that is no program. Simulated restarts (RestartWindows) must wait until it is gone.
class CRestartRefused {
public:
    CRestartRefused();
    ~CRestartRefused();
    CRestartRefused(const CRestartRefused&) = delete;
    CRestartRefused& operator=(const CRestartRefused&) = delete;

private:
    std::string m_program;
    std::string m_kept;
};

// Starts CVNSetup.exe from the package with the word as its whole command tail.
class CSetupProcess : public CProcess {
public:
    explicit CSetupProcess(const std::string& word, const std::string& currentDir = "", HANDLE token = nullptr);
};

// Asks the shell for the default action (verb null) or a verb of a folder or drive, as Explorer would,
// and returns what the menu program says it was asked to open ("" when it did not start).
std::string ShellOpens(const char* shellClass, const char* verb, const std::string& target);
