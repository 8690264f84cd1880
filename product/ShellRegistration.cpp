// Shell extension and verb registration, start types, and the write-permission probe.
#include "product/ShellRegistration.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "common/MessageBoxes.h"
#include "common/RegistryKey.h"
#include "common/Text.h"
#include "product/InstallContext.h"
#include "product/ProductNames.h"

namespace {

const char* const kShellKeys[] = {"Directory\\shell", "Drive\\shell"};
const char kVerb[] = "Corvane";

// The keys below the classes root that a change could not write or delete, each once, named as the
// registry editor shows them. Without such a list a start type that could not be set looked set.
class CFailedKeys {
public:
    explicit CFailedKeys(const CInstallContext& context)
        : m_root(context.classesRoot == HKEY_CLASSES_ROOT ? "HKEY_CLASSES_ROOT" : "HKEY_CURRENT_USER\\Software\\Classes") {}
    void Add(const char* shell, const char* below = nullptr) {
        std::string key = m_root + "\\" + shell;
        if (below != nullptr) key += std::string("\\") + below;
        if (std::find(m_keys.begin(), m_keys.end(), key) == m_keys.end()) m_keys.push_back(key);
    }
    // Shows the keys in one box; true when there were none.
    bool ReportAny(HWND owner) const {
        if (m_keys.empty()) return true;
        std::string text = "メニューの起動方法を変更できませんでした。\n変更できなかったキー：";
        for (const std::string& key : m_keys) text += "\n" + key;
        ErrorBox(owner, text.c_str());
        return false;
    }

private:
    std::string m_root;
    std::vector<std::string> m_keys;
};

// A key that is not there has nothing to remove; one that cannot be opened is noted.
void RemoveVerbsNoting(const CInstallContext& context, CFailedKeys& failed) {
    for (const char* shell : kShellKeys) {
        CRegistryKey key(context.classesRoot, shell, KEY_ALL_ACCESS, false);
        if (!key.IsOpen()) {
            if (key.OpenResult() != ERROR_FILE_NOT_FOUND) failed.Add(shell);
            continue;
        }
        key.DeleteSubkey("Corvane\\command");
        if (key.LastWriteFailed()) failed.Add(shell, "Corvane\\command");
        key.DeleteSubkey(kVerb);
        if (key.LastWriteFailed()) failed.Add(shell, kVerb);
        key.DeleteValue(nullptr);  // whoever set the default verb: types 0 and 1 leave none
        if (key.LastWriteFailed()) failed.Add(shell);
    }
}

void AddVerbsNoting(const CInstallContext& context, const char* command, CFailedKeys& failed) {
    for (const char* shell : kShellKeys) {
        CRegistryKey key(context.classesRoot, shell, KEY_ALL_ACCESS, context.windowsKind == kWindows2000);
        if (!key.IsOpen()) {
            failed.Add(shell);
            continue;
        }
        // The verb key needs the right to create its command key below it, not only to set values.
        CRegistryKey verb = key.CreateSubkey(kVerb, KEY_SET_VALUE | KEY_CREATE_SUB_KEY);
        if (!verb.WriteText(nullptr, "Corvane(&A)")) failed.Add(shell, kVerb);
        if (!verb.IsOpen()) continue;
        if (!verb.CreateSubkey("command", KEY_SET_VALUE).WriteText(nullptr, command))
            failed.Add(shell, "Corvane\\command");
    }
}

}  // namespace

void RegisterExtension(const CInstallContext& context) {
    char serverPath[260];
    if (!Format(serverPath, "%s\\CVNList.dll", context.installDir)) return;
    {
        CRegistryKey clsid(context.classesRoot, "CLSID", KEY_ALL_ACCESS, context.windowsKind == kWindows2000);
        CRegistryKey object = clsid.CreateSubkey(kExtensionClsid, KEY_ALL_ACCESS);
        object.WriteText(nullptr, "CVNList Shell Extension");
        CRegistryKey server = object.CreateSubkey("InProcServer32", KEY_ALL_ACCESS);
        server.WriteText("ThreadingModel", "Apartment");
        server.WriteText(nullptr, serverPath);
    }
    for (const char* cls : kHandlerClasses) {
        char path[260];
        if (!Format(path, "%s\\" CVN_HANDLER_KEY, cls)) continue;
        CRegistryKey(context.classesRoot, path, KEY_SET_VALUE, true).WriteText(nullptr, kExtensionClsid);
    }
}

void UnregisterExtension(const CInstallContext& context) {
    CRegistryKey root(context.classesRoot, "", KEY_READ, false);
    char path[260];
    // Each key before its parent: on NT a key that still has subkeys cannot be deleted.
    if (Format(path, "CLSID\\%s\\InProcServer32", kExtensionClsid)) root.DeleteSubkey(path);
    if (Format(path, "CLSID\\%s", kExtensionClsid)) root.DeleteSubkey(path);
    for (const char* cls : kHandlerClasses) {
        if (Format(path, "%s\\" CVN_HANDLER_KEY, cls)) root.DeleteSubkey(path);
    }
}

void RemoveVerbs(const CInstallContext& context) {
    CFailedKeys ignored(context);
    RemoveVerbsNoting(context, ignored);
}

static bool VerbCommand(const CInstallContext& context, char (&command)[260]) {
    // A quote would end the program's path early and turn the rest of the folder name into arguments.
    if (context.installDir[0] == '\0' || std::strchr(context.installDir, '"') != nullptr) return false;
    return Format(command, "\"%s\\CVNMain.exe\" %%L", context.installDir);
}

void AddVerbs(const CInstallContext& context) {
    char command[260];
    if (!VerbCommand(context, command)) return;
    CFailedKeys ignored(context);
    AddVerbsNoting(context, command, ignored);
}

bool SetStartType(const CInstallContext& context, StartType type, HWND owner) {
    char command[260];
    if (type != kStartTypeMenuOnly && !VerbCommand(context, command)) {
        // Without a usable folder the verb would run "\CVNMain.exe" from the root of whatever drive is
        // current, and taking the old verb away first would leave a default naming no verb.
        ErrorBox(owner, context.installDir[0] == '\0'
                            ? "インストール先が分からないため、メニューの起動方法を変更できません。\n"
                              "Corvane をインストールし直してください。"
                            : "インストール先のフォルダ名が長すぎるか \" を含むため、メニューの起動方法を変更できません。\n"
                              "別のフォルダにインストールし直してください。");
        return false;
    }
    // Every step is tried even after one failed, so that what can be set is set; the box then names
    // each key that kept its old state.
    CFailedKeys failed(context);
    RemoveVerbsNoting(context, failed);
    if (type != kStartTypeMenuOnly) AddVerbsNoting(context, command, failed);
    if (type == kStartTypeVerbDefault) {
        for (const char* shell : kShellKeys) {
            if (!CRegistryKey(context.classesRoot, shell, KEY_SET_VALUE, false).WriteText(nullptr, kVerb))
                failed.Add(shell);
        }
    }
    return failed.ReportAny(owner);
}

StartType DetectStartType() {
    if (!CRegistryKey(HKEY_CLASSES_ROOT, "Drive\\shell\\Corvane", KEY_QUERY_VALUE, false).IsOpen())
        return kStartTypeMenuOnly;
    char verb[260] = "";
    CRegistryKey shell(HKEY_CLASSES_ROOT, "Drive\\shell", KEY_QUERY_VALUE, false);
    if (shell.ReadText(nullptr, sizeof verb, verb) && lstrcmpA(verb, kVerb) == 0) return kStartTypeVerbDefault;
    return kStartTypeVerb;
}
