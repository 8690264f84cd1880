// The keys an installation writes and the probe of the user's rights to them.
#include "product/WriteProbe.h"

#include <cstring>

#include "common/MessageBoxes.h"
#include "common/RegistryKey.h"
#include "product/InstallContext.h"
#include "product/ProductNames.h"

namespace {

// One probed key holds its root and path, whether a missing ContextMenuHandlers key is acceptable
// when its parent is writable, and the text of the box shown when the probe fails.
struct ProbedKey {
    HKEY root;
    const char* path;
    bool allowMissingHandlers;
    const char* message;
};

// The last five rows follow kHandlerClasses in order and are the only ones that allow a missing
// handlers key.
const ProbedKey kProbedKeys[] = {
    {HKEY_LOCAL_MACHINE, kUninstallParentPath, false,
     "HKEY_LOCAL_MACHINE\\" CVN_UNINSTALL_PARENT " が無いか書き込み権限が足りません"},
    {HKEY_CLASSES_ROOT, "Directory\\shell", false,
     "HKEY_CLASSES_ROOT\\Directory\\shell が無いか書き込み権限が足りません"},
    {HKEY_CLASSES_ROOT, "Drive\\shell", false, "HKEY_CLASSES_ROOT\\Drive\\shell が無いか書き込み権限が足りません"},
    {HKEY_CLASSES_ROOT, "CLSID", false, "HKEY_CLASSES_ROOT\\CLSID が無いか書き込み権限が足りません"},
    {HKEY_CLASSES_ROOT, "Directory\\shellex\\ContextMenuHandlers", true,
     "HKEY_CLASSES_ROOT\\Directory\\shellex\\ContextMenuHandlers が無いか書き込み権限が足りません"},
    {HKEY_CLASSES_ROOT, "*\\shellex\\ContextMenuHandlers", true,
     "HKEY_CLASSES_ROOT\\*\\shellex\\ContextMenuHandlers が無いか書き込み権限が足りません"},
    {HKEY_CLASSES_ROOT, "lnkfile\\shellex\\ContextMenuHandlers", true,
     "HKEY_CLASSES_ROOT\\lnkfile\\shellex\\ContextMenuHandlers が無いか書き込み権限が足りません"},
    {HKEY_CLASSES_ROOT, "InternetShortcut\\shellex\\ContextMenuHandlers", true,
     "HKEY_CLASSES_ROOT\\InternetShortcut\\shellex\\ContextMenuHandlers が無いか書き込み権限が足りません"},
    {HKEY_CLASSES_ROOT, "piffile\\shellex\\ContextMenuHandlers", true,
     "HKEY_CLASSES_ROOT\\piffile\\shellex\\ContextMenuHandlers が無いか書き込み権限が足りません"},
};

bool EndsWithNoCase(const char* text, const char* ending) {
    size_t length = std::strlen(text), endLength = std::strlen(ending);
    // The comparison is strictly longer, so a path that equals the ending has no parent left and
    // gives false.
    return length > endLength && lstrcmpiA(text + length - endLength, ending) == 0;
}

bool CanOpenForWriting(HKEY root, const char* path, size_t length) {
    char shorter[260];
    // A prefix of 260 characters or more cannot be copied with its terminator, so it counts as not
    // writable.
    if (length >= sizeof shorter) return false;
    std::memcpy(shorter, path, length);
    shorter[length] = '\0';
    return CRegistryKey(root, shorter, KEY_ALL_ACCESS, false).IsOpen();
}

}  // namespace

bool ProbeWriteRights(const CInstallContext& context) {
    // Every kind other than NT 4.0 reports true without probing.
    if (context.windowsKind != kWindowsNT4) return true;
    bool all = true;
    for (const ProbedKey& key : kProbedKeys) {
        // Each failing key gets its own box, and the loop goes on so that every missing right is
        // named.
        if (ProbeKey(key.root, key.path, key.allowMissingHandlers)) continue;
        ErrorBox(key.message);
        all = false;
    }
    return all;
}

bool ProbeKey(HKEY root, const char* path, bool allowMissingHandlers) {
    HKEY key;
    LONG result = RegOpenKeyExA(root, path, 0, KEY_ALL_ACCESS, &key);
    if (result == ERROR_SUCCESS) {
        RegCloseKey(key);
        return true;
    }
    // Any error other than a missing key fails, and so does a missing key when handlers are not
    // allowed to be missing.
    if (result != ERROR_FILE_NOT_FOUND || !allowMissingHandlers) return false;
    const char kHandlers[] = "\\ContextMenuHandlers";
    const char kShellexHandlers[] = "\\shellex\\ContextMenuHandlers";
    size_t length = std::strlen(path);
    // For "Directory\\shellex\\ContextMenuHandlers" (37 characters), dropping the 20-character
    // ending probes "Directory\\shellex"; if that fails too, dropping the 28-character ending
    // probes "Directory".
    if (EndsWithNoCase(path, kHandlers) && CanOpenForWriting(root, path, length - (sizeof kHandlers - 1))) return true;
    if (EndsWithNoCase(path, kShellexHandlers) && CanOpenForWriting(root, path, length - (sizeof kShellexHandlers - 1)))
        return true;
    return false;
}

bool MayChangeStartType(const CInstallContext& context) {
    if (context.windowsKind != kWindowsNT4) return true;
    // The verb and the default action are written under these two keys, so both must be writable.
    return ProbeKey(HKEY_CLASSES_ROOT, "Directory\\shell", false) && ProbeKey(HKEY_CLASSES_ROOT, "Drive\\shell", false);
}
