// The install as a user goes through it, shared by every journey that starts from a real install.
#include "support/InstallJourney.h"

#include <ole2.h>
#include <commctrl.h>

#include "support/Links.h"
#include "support/Registry.h"

// The buffer starts empty, so a failed lookup returns "". The item list is freed with
// CoTaskMemFree once the path has been read from it.
std::string FolderPath(int csidl) {
    char path[MAX_PATH] = "";
    LPITEMIDLIST list = nullptr;
    if (SUCCEEDED(SHGetSpecialFolderLocation(nullptr, csidl, &list))) {
        SHGetPathFromIDListA(list, path);
        CoTaskMemFree(list);
    }
    return path;
}

std::string ControlText(HWND window, int id) {
    char text[300] = "";
    // Text longer than 299 characters comes back cut to fit the buffer.
    SendDlgItemMessageA(window, id, WM_GETTEXT, sizeof text, reinterpret_cast<LPARAM>(text));
    return text;
}

void CopyProduct(const std::string& from, const std::string& to) {
    // CopyFileA creates no folders, so both are made first. Their results are ignored, so folders
    // left from an earlier run do no harm.
    CreateDirectoryA(to.c_str(), nullptr);
    CreateDirectoryA((to + "\\image").c_str(), nullptr);
    // ASSERT_TRUE returns from this helper at the first copy that fails and names that file. FALSE
    // lets copies overwrite existing files.
    for (const char* name : kPackageFiles)
        ASSERT_TRUE(CopyFileA((from + "\\" + name).c_str(), (to + "\\" + name).c_str(), FALSE)) << name;
}

std::string OutputOf(const std::string& commandLine, const CTempDir& temp) {
    std::string outPath = temp.File("output.txt");
    // The handle is inheritable and CreateProcessA is called with inheritance on, so the child
    // writes standard output and standard error to this file.
    SECURITY_ATTRIBUTES inherit = {sizeof inherit, nullptr, TRUE};
    HANDLE out = CreateFileA(outPath.c_str(), GENERIC_WRITE, FILE_SHARE_READ, &inherit, CREATE_ALWAYS, 0, nullptr);
    STARTUPINFOA startup = {};
    startup.cb = sizeof startup;
    startup.dwFlags = STARTF_USESTDHANDLES;
    startup.hStdOutput = out;
    startup.hStdError = out;
    PROCESS_INFORMATION info = {};
    // CreateProcessA may write into its command line, so it gets a modifiable copy.
    std::string line = commandLine;
    if (CreateProcessA(nullptr, &line[0], nullptr, nullptr, TRUE, 0, nullptr, nullptr, &startup, &info)) {
        // The wait result is not checked: after 20 s the file is read with whatever has been
        // written by then.
        WaitForSingleObject(info.hProcess, 20000);
        CloseHandle(info.hThread);
        CloseHandle(info.hProcess);
    }
    // Our handle is closed before the file is read back.
    CloseHandle(out);
    return ReadFileBytes(outPath);
}

int ProgressOf(CProcess& setup, const char* kindText) {
    HWND progress = setup.WaitForWindow(kindText, 5000);
    if (progress == nullptr) return -1;
    // The position is read from the control with id 1220 of that window. A window that does not
    // appear within 5 s gives -1.
    return static_cast<int>(SendDlgItemMessageA(progress, 1220, PBM_GETPOS, 0, 0));
}

void CInstallJourney::SetUp() { CopyProduct(PackageDir(), source); }

void CInstallJourney::TearDown() {
    // The tray the install started would keep the prefix's server busy.
    if (HWND tray = FindWindowA("CVNTrayWindow", nullptr)) PostMessageA(tray, WM_CLOSE, 0, 0);
}

std::unique_ptr<CSetupProcess> CInstallJourney::StartSetup(const std::string& from, HANDLE token) {
    // An empty from means the fixture's source folder.
    return std::make_unique<CSetupProcess>("", from.empty() ? source : from, token);
}

HWND CInstallJourney::WaitForInstallWindow(CProcess& setup) {
    HWND window = setup.WaitForWindow(kWindowTitle);
    EXPECT_NE(nullptr, window) << "the install window did not appear";
    return window;
}

void CInstallJourney::ExpectBox(CProcess& setup, const std::string& text, const char* title, const char* buttons,
                                int press) {
    HWND box = setup.WaitForBox(30000);
    ASSERT_NE(nullptr, box) << "no box; expected " << Utf8(text);
    // The box is answered before its fields are compared, so a wrong box is still dismissed and
    // the run does not hang on it.
    ShownBox shown = setup.Answer(box, press);
    EXPECT_EQ(Utf8(text), Utf8(shown.text));
    EXPECT_EQ(title, shown.title);
    EXPECT_EQ(buttons, ButtonsOf(shown.style));
}

std::string CInstallJourney::OverwriteQuestion() const {
    std::string names;
    for (const char* name : kPackageFiles) {
        // Only plain files are named; a folder with a package file's name is skipped.
        DWORD attributes = GetFileAttributesA((target + "\\" + name).c_str());
        if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) == 0)
            names += std::string(name) + "\n";
    }
    if (names.empty()) return "";
    // Each name ends with its own line break, in kPackageFiles order. For two files a and b the
    // list is "a\nb\n", followed by a blank line and the question.
    return target + " には Corvane と同じ名前のファイルがあります\n\n" + names + "\n上書きしていいですか";
}

void CInstallJourney::ExpectOverwriteQuestion(CProcess& setup, int press) {
    ExpectBox(setup, OverwriteQuestion(), "Corvane", "Yes No", press);
}

void CInstallJourney::ExpectExit(CProcess& setup) {
    DWORD code = 99;
    // ASSERT_TRUE returns before the code is compared when the process has not ended within 30 s.
    ASSERT_TRUE(setup.WaitForExit(code, 30000)) << "the setup did not end";
    EXPECT_EQ(0u, code);
}

std::unique_ptr<CSetupProcess> CInstallJourney::StartAndInstall() {
    auto setup = StartSetup();
    // When the window does not appear, the failure is already recorded and the process is returned
    // without a click.
    if (HWND window = WaitForInstallWindow(*setup)) PressInstall(window);
    return setup;
}

void CInstallJourney::ExpectProgressAtNextBox(CProcess& setup, const char* kindText, int position) {
    ASSERT_NE(nullptr, setup.WaitForBox(30000));
    EXPECT_EQ(position, ProgressOf(setup, kindText));
}

void CInstallJourney::PressInstall(HWND window) {
    // The click is posted rather than sent, so the test thread does not block while the setup
    // handles the install.
    PostMessageA(window, WM_COMMAND, MAKEWPARAM(1210, BN_CLICKED), reinterpret_cast<LPARAM>(GetDlgItem(window, 1210)));
}

DWORD CInstallJourney::InstallThroughTheWindow(const char* kindText, bool firstForUser) {
    auto setup = StartSetup();
    HWND window = WaitForInstallWindow(*setup);
    if (window == nullptr) return 0;
    EXPECT_EQ(Utf8("Corvane Ver.1.91 のインストール"), Utf8(ControlText(window, 1201)));
    EXPECT_EQ(Utf8(kindText), Utf8(ControlText(window, 1202)));
    EXPECT_EQ(target, ControlText(window, 1204));
    const std::string question = OverwriteQuestion();
    DWORD start = GetTickCount();
    PressInstall(window);
    PressInstall(window);  // clicked twice: the second click comes while the first one installs
    if (!question.empty()) {
        DWORD askedAt = GetTickCount();
        ExpectBox(*setup, question, "Corvane", "Yes No", IDYES);
        // The time from askedAt until the answer returns is added to start, so it drops out of
        // elapsed. For example, start 1000, askedAt 1500 and the answer back at 2300 move start to
        // 1800; a box at 4000 then gives 2200 instead of 3000.
        start += GetTickCount() - askedAt;
    }
    if (firstForUser) {
        HWND notice = setup->WaitForBox(30000);
        EXPECT_NE(nullptr, notice);
        if (notice == nullptr) return 0;
        DWORD shownAt = GetTickCount();
        ShownBox shown = setup->Answer(notice, IDOK);
        EXPECT_EQ(Utf8(kStartTypeNotice), Utf8(shown.text));
        EXPECT_EQ("Corvane", shown.title);
        start += GetTickCount() - shownAt;
    }
    HWND box = setup->WaitForBox(30000);
    // Elapsed is taken as soon as the completion box appears, before it is answered.
    DWORD elapsed = GetTickCount() - start;
    EXPECT_NE(nullptr, box);
    // Returns 0 after the failure has been recorded.
    if (box == nullptr) return 0;
    ShownBox shown = setup->Answer(box, IDOK);
    EXPECT_EQ(Utf8(kDone), Utf8(shown.text));
    EXPECT_EQ("Corvane", shown.title);
    ExpectExit(*setup);
    return elapsed;
}

std::unique_ptr<CProcess> CInstallJourney::StartFromEntry(HKEY entryRoot) const {
    // Building the string from c_str() stops at the first NUL of the data.
    const std::string text = ReadValue(entryRoot, kEntry, "UninstallString").data.c_str();
    // The form expected is a quoted program followed by one word, for example "\"C:\\Program
    // Files\\X\\CVNSetup.exe\" uninstall". The program lies between the quotes, and the word
    // starts at close + 2, past the closing quote and the blank.
    const size_t close = text.find('"', 1);
    EXPECT_TRUE(!text.empty() && text[0] == '"' && close != std::string::npos) << Utf8(text);
    if (text.empty() || close == std::string::npos) return nullptr;
    char system[MAX_PATH] = "";
    // The system folder is passed as the working directory of the started process.
    GetSystemDirectoryA(system, sizeof system);
    return std::make_unique<CProcess>(text.substr(1, close - 1), text.substr(close + 2), system);
}

void CInstallJourney::ExpectFilesInstalled() const {
    for (const char* name : kPackageFiles) {
        std::string bytes = ReadFileBytes(target + "\\" + name);
        EXPECT_FALSE(bytes.empty()) << name;
        // Both sides are read whole and compared byte for byte with the package copy.
        EXPECT_TRUE(bytes == ReadFileBytes(source + "\\" + name)) << name << " differs from the package";
    }
    EXPECT_NE(INVALID_FILE_ATTRIBUTES, GetFileAttributesA((target + "\\for Susie Plugin").c_str()));
}

DWORD CInstallJourney::PackageSizeKb() const {
    DWORD bytes = 0;
    for (const char* name : kPackageFiles) bytes += static_cast<DWORD>(ReadFileBytes(source + "\\" + name).size());
    // Rounds the byte total up to whole kilobytes: 1025 bytes give 2.
    return (bytes + 1023) / 1024;
}

void CInstallJourney::ExpectUninstallEntry(HKEY root) const {
    const struct {
        const char* name;
        RegValue value;
    } rows[] = {{"DisplayName", Sz("Corvane Ver.1.91 アンインストール")},
                {"UninstallString", Sz("\"" + target + "\\CVNSetup.exe\" uninstall")},
                {"InstallDir", Sz(target)},
                {"DisplayIcon", Sz(target + "\\CVNSetup.exe")},
                {"DisplayVersion", Sz("1.91")},
                {"Publisher", Sz("Velden")},
                {"InstallLocation", Sz(target)},
                {"NoModify", Dword(1)},
                {"NoRepair", Dword(1)},
                {"EstimatedSize", Dword(PackageSizeKb())}};
    // Each value is compared with its registry type as well as its data, and a failure names the
    // value.
    for (const auto& row : rows) EXPECT_EQ(row.value, ReadValue(root, kEntry, row.name)) << row.name;
}

void CInstallJourney::ExpectShellRegistration(HKEY classes) const {
    EXPECT_EQ(Sz("CVNList Shell Extension"), ReadValue(classes, kClsidKey, nullptr));
    std::string server = std::string(kClsidKey) + "\\InProcServer32";
    EXPECT_EQ(Sz(target + "\\CVNList.dll"), ReadValue(classes, server.c_str(), nullptr));
    EXPECT_EQ(Sz("Apartment"), ReadValue(classes, server.c_str(), "ThreadingModel"));
    for (const char* shell : {"Directory\\shell", "Drive\\shell"}) {
        // The default value of each shell key must name the product's verb, whose command follows.
        EXPECT_EQ(Sz("Corvane"), ReadValue(classes, shell, nullptr)) << shell << ": start type 2";
        std::string command = std::string(shell) + "\\Corvane\\command";
        // %L is the placeholder the shell replaces with the clicked item's path.
        EXPECT_EQ(Sz("\"" + target + "\\CVNMain.exe\" %L"), ReadValue(classes, command.c_str(), nullptr));
    }
}

void CInstallJourney::ExpectInstallationValues() const {
    EXPECT_EQ(Sz(target), ReadValue(HKEY_CURRENT_USER, kSettings, "InstallDir"));
    EXPECT_EQ(Sz(recordDir), ReadValue(HKEY_CURRENT_USER, kSettings, "RecordDir"));
    EXPECT_EQ(Sz("1.91"), ReadValue(HKEY_CURRENT_USER, kSettings, "Version"));
}

void CInstallJourney::ExpectFreshSettings() const {
    const struct {
        const char* name;
        DWORD value;
    } rows[] = {{"StartType", 2}, {"OpenBottom", 0}, {"OpenNet", 0}, {"OpenPush", 1}, {"OpenKey", VK_F12}};
    for (const auto& row : rows)
        EXPECT_EQ(Dword(row.value), ReadValue(HKEY_CURRENT_USER, kSettings, row.name)) << row.name;
}

void CInstallJourney::ExpectEmptyLists() const {
    // Both list files must exist and be empty.
    for (const char* name : {"\\CVNRecent.lst", "\\CVNFavorites.lst"}) {
        EXPECT_TRUE(FileExists(recordDir + name)) << name;
        EXPECT_EQ("", ReadFileBytes(recordDir + name)) << name;
    }
}

void CInstallJourney::ExpectShortcuts() const {
    ExpectLink(temp, startup + "\\CVNTray.lnk", {target + "\\CVNTray.exe", target, ""});
    // Only the My Documents link carries arguments, the user's personal folder; the other links
    // have none.
    ExpectLink(temp, desktop + "\\My Documents.lnk", {target + "\\CVNMain.exe", target, FolderPath(CSIDL_PERSONAL)});
    ExpectLink(temp, desktop + "\\Drive List.lnk", {target + "\\CVNMain.exe", target, ""});
}

void CInstallJourney::ExpectTrayRunning() const {
    HWND tray = nullptr;
    // WaitUntil polls every 50 ms for up to 20 s. The lambda stores the window it found, so the
    // next wait compares the registry with that handle.
    EXPECT_TRUE(WaitUntil([&] { return (tray = FindWindowA("CVNTrayWindow", nullptr)) != nullptr; }));
    EXPECT_TRUE(WaitUntil([&] {
        // The handle is cut to a DWORD before the comparison, the form in which the registry value
        // is compared.
        return ReadValue(HKEY_CURRENT_USER, kSettings, "CVNTrayHandle") ==
               Dword(static_cast<DWORD>(reinterpret_cast<UINT_PTR>(tray)));
    }));
}

void CInstallJourney::ExpectListedByTheSystem() const {
    // The listing comes from the prefix's uninstaller, run in the fixture's temporary folder for
    // its output file.
    std::string listed = OutputOf("uninstaller.exe --list", temp);
    EXPECT_NE(std::string::npos, listed.find("Corvane|||Corvane Ver.1.91 アンインストール")) << Utf8(listed);
}

void CInstallJourney::ExpectFirstInstallationForTheUser() const {
    // Runs every check of a first installation, so each failure is reported instead of the first
    // one stopping the rest.
    ExpectInstallationValues();
    ExpectFreshSettings();
    ExpectEmptyLists();
    ExpectShortcuts();
    ExpectTrayRunning();
    ExpectListedByTheSystem();
}
