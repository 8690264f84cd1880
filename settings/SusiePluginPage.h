// The page "Susie Plug-in": the folder from which the menu program loads the image viewer's plug-ins
// for its previews, the plug-ins found there with what they read, their own About and settings
// dialogs, and whether a plug-in's GetPreview is preferred. Saving leaves a Readme.txt in the default
// plug-in folder that tells the user where the plug-ins go.
#pragma once
#include "common/StrList.h"
#include "settings/SettingsPage.h"

class CSusiePluginPage : public CDialogClass<CSusiePluginPage, CSettingsPage> {
public:
    explicit CSusiePluginPage(const PageArgs& args);
    static void WriteDefaults(const CInstallContext& context, CRegistryKey& settings);
    ~CSusiePluginPage() override;  // the listed plug-ins are freed before the dialog goes

    void SetDefaults() override;
    void Save(CRegistryKey& settings) override;

private:
    void OnFirstShow() override { ListPlugins(); }

    void ListPlugins();  // frees what was listed, then loads every plug-in of the folder
    void ListPluginsWhenSeen();  // at once on a page that was shown, else when it first shows
    void FreePlugins();
    void UpdateButtons();
    void ChooseDirectory();
    void ShowInformation();
    void OpenDialog(int mode);  // 0 About, 1 settings
    void OpenAbout() { OpenDialog(0); }
    void OpenSettings() { OpenDialog(1); }
    void OpenSettingsIfAny();  // a double click on a plug-in
    HMODULE SelectedPlugin(int* index = nullptr) const;
    void WriteReadme();

    char m_pluginDir[260] = "";
    char m_defaultDir[260] = "";  // the install's "for Susie Plugin" folder, where Readme.txt goes
    CStrList m_plugins;           // file name, with the loaded library as tag; entry i is list line i
};
