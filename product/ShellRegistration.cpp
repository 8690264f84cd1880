// Shell extension and verb registration, start types, and the write-permission probe.
#include "product/ShellRegistration.h"

#include <cstring>
#include <memory>

#include "common/MessageBoxes.h"
#include "common/RegistryKey.h"
#include "common/Text.h"
#include "product/InstallContext.h"
#include "product/ProductNames.h"

namespace {

const char* const kShellKeys[] = {"Directory\\shell", "Drive\\shell"};
const char kVerb[] = "Corvane";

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
    for (const char* shell : kShellKeys) {
        CRegistryKey key(context.classesRoot, shell, KEY_ALL_ACCESS, false);
        key.DeleteSubkey("Corvane\\command");
        key.DeleteSubkey(kVerb);
        key.DeleteValue(nullptr);  // whoever set the default verb: types 0 and 1 leave none
    }
}

static bool VerbCommand(const CInstallContext& context, char (&command)[260]) {
    // A quote would end the program's path early and turn the rest of the folder name into arguments.
    if (context.installDir[0] == '\0' || std::strchr(context.installDir, '"') != nullptr) return false;
    return Format(command, "\"%s\\CVNMain.exe\" %%L", context.installDir);
}

void AddVerbs(const CInstallContext& context) {
    char command[260];
    if (!VerbCommand(context, command)) return;
    for (const char* shell : kShellKeys) {
        CRegistryKey key(context.classesRoot, shell, KEY_ALL_ACCESS, context.windowsKind == kWindows2000);
        // The verb key needs the right to create its command key below it, not only to set values.
        CRegistryKey verb = key.CreateSubkey(kVerb, KEY_SET_VALUE | KEY_CREATE_SUB_KEY);
        verb.WriteText(nullptr, "Corvane(&A)");
        verb.CreateSubkey("command", KEY_SET_VALUE).WriteText(nullptr, command);
    }
}

bool SetStartType(const CInstallContext& context, StartType type) {
    char command[260];
    if (type != kStartTypeMenuOnly && !VerbCommand(context, command)) {
        // Without a usable folder the verb would run "\CVNMain.exe" from the root of whatever drive is
        // current, and taking the old verb away first would leave a default naming no verb.
        ErrorBox(context.installDir[0] == '\0'
                     ? "インストール先が分からないため、メニューの起動方法を変更できません。\n"
                       "Corvane をインストールし直してください。"
                     : "インストール先のフォルダ名が長すぎるか \" を含むため、メニューの起動方法を変更できません。\n"
                       "別のフォルダにインストールし直してください。");
        return false;
    }
    RemoveVerbs(context);
    if (type == kStartTypeMenuOnly) return true;
    AddVerbs(context);
    if (type == kStartTypeVerb) return true;
    for (const char* shell : kShellKeys)
        CRegistryKey(context.classesRoot, shell, KEY_SET_VALUE, false).WriteText(nullptr, kVerb);
    return true;
}

StartType DetectStartType() {
    if (!CRegistryKey(HKEY_CLASSES_ROOT, "Drive\\shell\\Corvane", KEY_QUERY_VALUE, false).IsOpen())
        return kStartTypeMenuOnly;
    char verb[260] = "";
    CRegistryKey shell(HKEY_CLASSES_ROOT, "Drive\\shell", KEY_QUERY_VALUE, false);
    if (shell.ReadText(nullptr, sizeof verb, verb) && lstrcmpA(verb, kVerb) == 0) return kStartTypeVerbDefault;
    return kStartTypeVerb;
}
