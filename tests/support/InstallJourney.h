// Installing Corvane as a user does: a copy of the product folder, CVNSetup.exe started there without a
// word, the install window, the install button, every box answered by its text. The fixture of every
// journey that starts with a real install (each in a Wine prefix of its own), and the checks of what the
// system and the user have afterwards: files byte for byte, registry values with their types,
// shortcuts, list files, the running tray.
#pragma once
#include <windows.h>

#include <shlobj.h>

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "support/Process.h"
#include "support/TempDir.h"

std::string FolderPath(int csidl);  // a special folder of the user, "" when the system has none
std::string ControlText(HWND window, int id);
// The product folder a user unpacks: the package's files and its image folder.
void CopyProduct(const std::string& from, const std::string& to);
// Runs a Windows program of the prefix and returns what it wrote to its standard output.
std::string OutputOf(const std::string& commandLine, const CTempDir& temp);
// Where the progress window of the run stands while a box of the run waits (-1: no such window).
int ProgressOf(CProcess& setup, const char* kindText);

template <typename Condition>
bool WaitUntil(Condition condition, DWORD timeoutMs = 20000) {
    for (DWORD start = GetTickCount(); GetTickCount() - start < timeoutMs; Sleep(50)) {
        if (condition()) return true;
    }
    return condition();
}

class CInstallJourney : public testing::Test {
protected:
    static constexpr char kSettings[] = "Software\\Velden\\Corvane";
    static constexpr char kEntry[] = "SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\Corvane";
    static constexpr char kWindowTitle[] = "Corvane のインストール";
    static constexpr char kDone[] = "インストールが完了しました";
    static constexpr char kRestart[] =
        "インストール完了のため再起動します。\n\n実行中のソフト終了してから\nＯＫボタンをクリックしてください。";
    // Shown by the start type page when a first installation for the user gives every page its defaults.
    static constexpr char kStartTypeNotice[] =
        "ドライブ・フォルダの（ダブル）クリックでメニュー起動にしました。\n"
        "右クリックからメニュー起動をする方法も試してください。";
    static constexpr char kClsidKey[] = "CLSID\\{5B1C7A40-3E2D-4F61-8A9B-2C4D6E8F0A13}";

    void SetUp() override;
    void TearDown() override;

    // Starts the setup from the source folder (or from) as a double click would, with the access token given.
    std::unique_ptr<CSetupProcess> StartSetup(const std::string& from = "", HANDLE token = nullptr);
    HWND WaitForInstallWindow(CProcess& setup);
    // The box the process shows next: its exact text, title and buttons; then the button is pressed.
    void ExpectBox(CProcess& setup, const std::string& text, const char* title, const char* buttons, int press);
    void ExpectError(CProcess& setup, const std::string& text) { ExpectBox(setup, text, "CVNSetup.exe", "OK", IDOK); }
    void ExpectExit(CProcess& setup);
    // Starts the setup, waits for its window and presses the install button.
    std::unique_ptr<CSetupProcess> StartAndInstall();
    // Where the progress window stands when the next box of the run has come up.
    void ExpectProgressAtNextBox(CProcess& setup, const char* kindText, int position);
    static void PressInstall(HWND window);
    // The whole way through a plain install: window, button, Yes to overwriting files of the product's names
    // when the target holds some, the start type notice of a user's first installation, the completion
    // box, the end of the process. Returns the milliseconds from the click to the completion box, less the
    // time the question and the notice waited for their answers.
    DWORD InstallThroughTheWindow(const char* kindText, bool firstForUser = true);
    void ExpectNotice(CProcess& setup) { ExpectBox(setup, kStartTypeNotice, "Corvane", "OK", IDOK); }
    // The program and the word of the uninstall entry's UninstallString under entryRoot, started from the
    // system folder as the system's uninstaller does.
    std::unique_ptr<CProcess> StartFromEntry(HKEY entryRoot) const;
    // The question before files of the product's names in a folder that is not the installation are
    // overwritten, naming those that the target holds.
    void ExpectOverwriteQuestion(CProcess& setup, int press);
    std::string OverwriteQuestion() const;  // "" when the target holds none

    void ExpectFilesInstalled() const;
    DWORD PackageSizeKb() const;
    void ExpectUninstallEntry(HKEY root) const;
    void ExpectShellRegistration(HKEY classes) const;
    void ExpectInstallationValues() const;
    void ExpectFreshSettings() const;
    void ExpectEmptyLists() const;
    void ExpectShortcuts() const;
    // The tray runs from the installation and has told where its window is.
    void ExpectTrayRunning() const;
    void ExpectListedByTheSystem() const;
    // What a user's first installation leaves besides the files and the machine's registry.
    void ExpectFirstInstallationForTheUser() const;

    CTempDir temp;
    const std::string source = temp.File("Corvane 1.91");
    std::string target = WindowsDir().substr(0, 3) + "Program Files\\Corvane";
    const std::string recordDir = FolderPath(CSIDL_APPDATA) + "\\Velden";
    const std::string startup = FolderPath(CSIDL_STARTUP);
    const std::string desktop = FolderPath(CSIDL_DESKTOPDIRECTORY);
};
