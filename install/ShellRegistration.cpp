// Shell extension and verb registration, start types, and the write-permission probe.
#include "install/ShellRegistration.h"

#include <cstring>
#include <memory>

#include "common/MessageBoxes.h"
#include "common/RegistryKey.h"
#include "common/Text.h"
#include "install/InstallContext.h"

// This string names the object's key under CLSID and is also the default value of each CVNListMenu
// handler key, so registration, removal and the handlers all rely on it.
const char kExtensionClsid[] = "{5B1C7A40-3E2D-4F61-8A9B-2C4D6E8F0A13}";

namespace {

// The classes whose context menus get the handler, "*" being every file type; register and
// unregister walk the same list.
const char* const kHandlerClasses[] = {"Directory", "*", "lnkfile", "InternetShortcut", "piffile"};
const char* const kShellKeys[] = {"Directory\\shell", "Drive\\shell"};
const char kVerb[] = "Corvane";

bool EndsWithNoCase(const char* text, const char* ending) {
    size_t length = std::strlen(text), endLength = std::strlen(ending);
    // The test is strictly longer: a text that is only the ending returns false, so the part left
    // before it is never empty.
    return length > endLength && lstrcmpiA(text + length - endLength, ending) == 0;
}

bool CanOpenForWriting(HKEY root, const char* path, size_t length) {
    char shorter[260];
    // Copies the first length characters as the parent key's path; a path that would not fit in
    // 260 bytes counts as not writable.
    if (length >= sizeof shorter) return false;
    std::memcpy(shorter, path, length);
    shorter[length] = '\0';
    return CRegistryKey(root, shorter, KEY_ALL_ACCESS, false).IsOpen();
}

}  // namespace

void RegisterExtension(const CInstallContext& context) {
    char serverPath[260];
    // A directory too long for the server path means nothing at all is written.
    if (!Format(serverPath, "%s\\CVNList.dll", context.installDir)) return;
    {
        CRegistryKey clsid(context.classesRoot, "CLSID", KEY_ALL_ACCESS, context.windowsKind == kWindows2000);
        auto object = clsid.CreateSubkey(kExtensionClsid, KEY_ALL_ACCESS);
        if (object) {
            object->WriteText(nullptr, "CVNList Shell Extension");
            auto server = object->CreateSubkey("InProcServer32", KEY_ALL_ACCESS);
            if (server) {
                server->WriteText("ThreadingModel", "Apartment");
                server->WriteText(nullptr, serverPath);
            }
        }
    }
    for (const char* cls : kHandlerClasses) {
        char path[260];
        // A class whose path does not fit is skipped; the others still get the handler.
        if (!Format(path, "%s\\shellex\\ContextMenuHandlers\\CVNListMenu", cls)) continue;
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
        if (Format(path, "%s\\shellex\\ContextMenuHandlers\\CVNListMenu", cls)) root.DeleteSubkey(path);
    }
}

void RemoveVerbs(const CInstallContext& context) {
    for (const char* shell : kShellKeys) {
        CRegistryKey key(context.classesRoot, shell, KEY_ALL_ACCESS, false);
        // command is removed before its verb, since on NT a key with subkeys cannot be deleted.
        key.DeleteSubkey("Corvane\\command");
        key.DeleteSubkey(kVerb);
        key.DeleteValue(nullptr);  // whoever set the default verb: types 0 and 1 leave none
    }
}

static bool VerbCommand(const CInstallContext& context, char (&command)[260]) {
    // A quote would end the program's path early and turn the rest of the folder name into arguments.
    if (context.installDir[0] == '\0' || std::strchr(context.installDir, '"') != nullptr) return false;
    // %%L writes %L, which the shell replaces with the clicked item's long path. The program path
    // is quoted for spaces, for example "C:\Program Files\Corvane\CVNMain.exe" %L.
    return Format(command, "\"%s\\CVNMain.exe\" %%L", context.installDir);
}

void AddVerbs(const CInstallContext& context) {
    char command[260];
    if (!VerbCommand(context, command)) return;
    for (const char* shell : kShellKeys) {
        CRegistryKey key(context.classesRoot, shell, KEY_ALL_ACCESS, context.windowsKind == kWindows2000);
        // The verb key needs the right to create its command key below it, not only to set values.
        auto verb = key.CreateSubkey(kVerb, KEY_SET_VALUE | KEY_CREATE_SUB_KEY);
        if (!verb) continue;
        verb->WriteText(nullptr, "Corvane(&A)");
        auto run = verb->CreateSubkey("command", KEY_SET_VALUE);
        if (run) run->WriteText(nullptr, command);
    }
}

bool SetStartType(const CInstallContext& context, int type) {
    char command[260];
    // Type 0 needs no command, so only the other types are checked. The check comes before
    // RemoveVerbs so that a refusal leaves the current verbs as they were.
    if (type != 0 && !VerbCommand(context, command)) {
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
    // Type 0 only removes the verb, and type 1 adds it to the menus. Any other type also makes it
    // the default of both shell keys, which runs it when a folder or drive is opened.
    if (type == 0) return true;
    AddVerbs(context);
    if (type == 1) return true;
    for (const char* shell : kShellKeys)
        CRegistryKey(context.classesRoot, shell, KEY_SET_VALUE, false).WriteText(nullptr, kVerb);
    return true;
}

bool ProbeKey(HKEY root, const char* path, bool allowMissingHandlers) {
    HKEY key;
    LONG result = RegOpenKeyExA(root, path, 0, KEY_ALL_ACCESS, &key);
    if (result == ERROR_SUCCESS) {
        RegCloseKey(key);
        return true;
    }
    // A missing key passes only when allowMissingHandlers is set and its path ends in a handlers
    // key whose parent opens for writing: for "Directory\shellex\ContextMenuHandlers" that is
    // "Directory\shellex", then "Directory". sizeof counts the terminator, hence the - 1.
    if (result != ERROR_FILE_NOT_FOUND || !allowMissingHandlers) return false;
    const char kHandlers[] = "\\ContextMenuHandlers";
    const char kShellexHandlers[] = "\\shellex\\ContextMenuHandlers";
    size_t length = std::strlen(path);
    if (EndsWithNoCase(path, kHandlers) && CanOpenForWriting(root, path, length - (sizeof kHandlers - 1))) return true;
    if (EndsWithNoCase(path, kShellexHandlers) && CanOpenForWriting(root, path, length - (sizeof kShellexHandlers - 1)))
        return true;
    return false;
}

bool MayChangeStartType(const CInstallContext& context) {
    // Only NT 4 is probed; every other kind may change the start type.
    if (context.windowsKind != kWindowsNT4) return true;
    return ProbeKey(HKEY_CLASSES_ROOT, "Directory\\shell", false) && ProbeKey(HKEY_CLASSES_ROOT, "Drive\\shell", false);
}
