// Susie plug-in page (template 121).
#include "settings/SusiePluginPage.h"

#include <shlobj.h>

#include "SusiePluginPageIds.h"
#include "common/FolderBrowser.h"
#include "common/Handles.h"
#include "common/MessageBoxes.h"
#include "common/Path.h"
#include "common/RegistryKey.h"
#include "common/Text.h"
#include "product/InstallContext.h"
#include "settings/SettingsWindow.h"
#include "settings/SusiePlugin.h"

namespace {

// Closes a file search on every path.
struct FindCloser {
    static HANDLE Invalid() { return INVALID_HANDLE_VALUE; }
    static void Close(HANDLE h) { FindClose(h); }
};
using UniqueFind = CUnique<HANDLE, FindCloser>;

HMODULE ModuleOf(DWORD tag) { return reinterpret_cast<HMODULE>(static_cast<DWORD_PTR>(tag)); }

const char kDirValue[] = "SusiePluginDir";  // the folder, kept with the page's list of its plug-ins
const PageValue kValues[] = {
    {"SusiePreview", IDC_SUSIE_PREVIEW, ValueKind::kCheck, 1},
};

// The note in the default folder of the plug-ins that says where they go.
void WriteReadmeInto(const char* defaultDir, const char* pluginDir, HWND owner) {
    // Without an installation the default folder is only a folder below the root of whatever drive is
    // current; the note belongs to the install's own folder, so there is nothing to write then.
    if (!IsFullPath(defaultDir)) return;
    CStrList lines;
    if (SamePath(pluginDir, defaultDir)) {
        lines.Add("このディレクトリに Susie Plug-in(*.spi) を入れてください");
    } else {
        lines.Add("Susie Plug-in(*.spi) は");
        lines.Add(pluginDir);
        lines.Add("に設定されているのでそちらに入れてください");
    }
    // The file is one of CR LF lines; the note keeps its own line break inside the entry.
    lines.Add("（１つのパソコンを複数のユーザで使用している場合\r\n  この限りではありません）");
    char path[260];
    bool written = Format(path, "%s\\Readme.txt", defaultDir) && lines.SaveToFile(path);
    if (written) return;
    char message[400];
    ErrorBox(owner,
             Format(message, "%s\\Readme.txt\nを書き込めませんでした。", defaultDir) ? message : "Readme.txt\nを書き込めませんでした。");
}

// The folder the install makes for plug-ins; false when its name would not fit, and there is none.
bool DefaultFolderOf(const CInstallContext& context, char (&folder)[260]) {
    return Format(folder, "%s\\for Susie Plugin", context.installDir);
}

}  // namespace

CSusiePluginPage::CSusiePluginPage(const PageArgs& args) {
    static const PageCommand commands[] = {
        {IDC_SUSIE_BROWSE, BN_CLICKED, &CSusiePluginPage::ChooseDirectory},
        {IDC_SUSIE_LIST, LBN_SELCHANGE, &CSusiePluginPage::UpdateButtons},
        {IDC_SUSIE_LIST, LBN_DBLCLK, &CSusiePluginPage::OpenSettingsIfAny},
        {IDC_SUSIE_INFO, BN_CLICKED, &CSusiePluginPage::ShowInformation},
        {IDC_SUSIE_ABOUT, BN_CLICKED, &CSusiePluginPage::OpenAbout},
        {IDC_SUSIE_SETTINGS, BN_CLICKED, &CSusiePluginPage::OpenSettings},
    };
    SetCommands(commands);
    if (!InsertTabAndCreate(args, DialogProc)) return;
    CreateTooltips();
    AddTool(IDC_SUSIE_BROWSE, "例えば Susie のインストールディレクトリを指定してください");

    // A folder name that does not fit leaves no default folder rather than a cut one.
    if (!DefaultFolderOf(args.window.Context(), m_defaultDir)) m_defaultDir[0] = '\0';
    if (!Copy(m_pluginDir, m_defaultDir)) m_pluginDir[0] = '\0';  // same size: always fits
    args.settings.ReadText(kDirValue, sizeof m_pluginDir, m_pluginDir);
    m_controls.SetText(IDC_SUSIE_DIR, m_pluginDir);
    LoadValues(args.settings, kValues);
}

CSusiePluginPage::~CSusiePluginPage() { FreePlugins(); }

void CSusiePluginPage::ListPluginsWhenSeen() {
    // Loading every plug-in runs each one's start-up code: a folder of many would slow the opening of
    // the window for a page the user may never look at, and the install's unshown window needs none.
    if (HasBeenShown()) ListPlugins();
}

void CSusiePluginPage::OpenSettingsIfAny() {
    if (m_controls.IsEnabled(IDC_SUSIE_SETTINGS)) OpenDialog(1);
}

void CSusiePluginPage::ListPlugins() {
    FreePlugins();
    m_controls.ListReset(IDC_SUSIE_LIST);
    char pattern[260];
    WIN32_FIND_DATAA found;
    UniqueFind search;
    // Only a folder that is a full path is searched: plug-ins are never looked for relative to the
    // current directory.
    if (IsFullPath(m_pluginDir) && Format(pattern, "%s\\*.spi", m_pluginDir))
        search.Reset(FindFirstFileA(pattern, &found));
    bool more = static_cast<bool>(search);
    for (; more; more = FindNextFileA(search.Get(), &found) != FALSE) {
        if (found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) continue;
        char path[260];
        if (!Format(path, "%s\\%s", m_pluginDir, found.cFileName)) continue;
        HMODULE plugin = LoadSusiePlugin(path);
        if (plugin == nullptr) continue;
        std::string line = PluginDisplayLine(plugin, found.cFileName);
        int index = m_plugins.AddWithTag(found.cFileName, static_cast<DWORD>(reinterpret_cast<DWORD_PTR>(plugin)));
        if (index < 0 || m_controls.ListInsert(IDC_SUSIE_LIST, index, line.c_str()) < 0) {
            if (index >= 0) m_plugins.RemoveAt(index);
            FreeLibrary(plugin);
        }
    }
    // Whatever was listed before is gone, also when nothing is found, so the buttons follow.
    UpdateButtons();
}

void CSusiePluginPage::FreePlugins() {
    for (int i = 0; i < m_plugins.Count(); ++i) FreeLibrary(ModuleOf(m_plugins.Tag(i)));
    m_plugins.Clear();
}

void CSusiePluginPage::UpdateButtons() {
    bool selected = m_controls.ListCurSel(IDC_SUSIE_LIST) != LB_ERR;
    m_controls.Enable(IDC_SUSIE_INFO, selected);
    m_controls.Enable(IDC_SUSIE_ABOUT, selected);
    m_controls.Enable(IDC_SUSIE_SETTINGS, selected);
}

HMODULE CSusiePluginPage::SelectedPlugin(int* index) const {
    int line = m_controls.ListCurSel(IDC_SUSIE_LIST);
    if (line < 0 || line >= m_plugins.Count()) return nullptr;
    if (index != nullptr) *index = line;
    return ModuleOf(m_plugins.Tag(line));
}

void CSusiePluginPage::ChooseDirectory() {
    char shown[260] = "";
    m_controls.GetText(IDC_SUSIE_DIR, sizeof shown, shown);
    char chosen[MAX_PATH];
    if (!BrowseForFolder(m_window, "Susie Plug-in ディレクトリの指定", shown, chosen)) return;
    if (!Copy(m_pluginDir, chosen)) return;  // the browser gives MAX_PATH at most: always fits
    m_controls.SetText(IDC_SUSIE_DIR, m_pluginDir);
    ListPlugins();
}

void CSusiePluginPage::ShowInformation() {
    int index = 0;
    HMODULE plugin = SelectedPlugin(&index);
    if (plugin == nullptr) return;
    InfoBox(SettingsWindow().Window(), PluginInformation(plugin).c_str(), m_plugins.Text(index));
}

void CSusiePluginPage::OpenDialog(int mode) {
    HMODULE plugin = SelectedPlugin();
    if (plugin == nullptr || OpenPluginDialog(plugin, m_window, mode)) return;
    ErrorBox(SettingsWindow().Window(), mode == 0 ? "このプラグインはAboutがサポートされていません"
                                                  : "このプラグインは設定画面がサポートされていません");
}

void CSusiePluginPage::SetDefaults() {
    m_controls.SetText(IDC_SUSIE_DIR, m_defaultDir);
    CSettingsPage::SetDefaults();
    if (!Copy(m_pluginDir, m_defaultDir)) m_pluginDir[0] = '\0';
    ListPluginsWhenSeen();
}

void CSusiePluginPage::Save(CRegistryKey& settings) {
    m_controls.GetText(IDC_SUSIE_DIR, sizeof m_pluginDir, m_pluginDir);
    WriteReadme();
    settings.WriteText(kDirValue, m_pluginDir);
    CSettingsPage::Save(settings);
}

void CSusiePluginPage::WriteReadme() { WriteReadmeInto(m_defaultDir, m_pluginDir, SettingsWindow().Window()); }

void CSusiePluginPage::WriteDefaults(const CInstallContext& context, CRegistryKey& settings) {
    char defaultDir[260];
    if (!DefaultFolderOf(context, defaultDir)) defaultDir[0] = '\0';
    WriteReadmeInto(defaultDir, defaultDir, nullptr);
    settings.WriteText(kDirValue, defaultDir);
    WriteTableDefaults(settings, kValues);
}
