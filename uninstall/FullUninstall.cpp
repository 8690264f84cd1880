// Full uninstall of the product family: files, shell verbs, extension registration, settings keys and
// uninstall entries, whatever state an earlier install or uninstall left behind.
#include "uninstall/FullUninstall.h"

#include "common/MessageBoxes.h"
#include "common/RegistryKey.h"
#include "common/Text.h"
#include "product/InstallContext.h"
#include "product/ProductNames.h"

namespace {

enum FolderOf { kRecordDir, kWindowsDir, kStartupDir, kDesktopDir };

const struct {
    FolderOf folder;
    const char* name;
} kFiles[] = {
    {kRecordDir, "\\" CVN_FAVORITES_NAME},  {kRecordDir, "\\" CVN_HISTORY_NAME},   {kWindowsDir, "\\" CVN_FAVORITES_NAME},
    {kWindowsDir, "\\" CVN_HISTORY_NAME},    {kWindowsDir, "\\BRS.exe"},        {kWindowsDir, "\\BRS.log"},
    {kWindowsDir, "\\BRSFav.log"},       {kWindowsDir, "\\BRSSetup.exe"},   {kWindowsDir, "\\Inf\\BRS95.inf"},
    {kWindowsDir, "\\Inf\\BRSNT.inf"},   {kStartupDir, "\\CVNTray.lnk"},    {kStartupDir, "\\BRSSetup.lnk"},
    {kDesktopDir, "\\My Documents.lnk"}, {kDesktopDir, "\\Drive List.lnk"},
};

// K deletes the key, V its default value. Each key comes before its parent: NT keeps a key with subkeys.
// T deletes a key that only the products themselves write, with whatever subkeys they made below it; the
// keys in the shared classes go one by one, so that a subkey another program added there is named.
enum Operation { K, T, V };
const HKEY CR = HKEY_CLASSES_ROOT;
const HKEY CU = HKEY_CURRENT_USER;
const HKEY LM = HKEY_LOCAL_MACHINE;

const struct {
    Operation operation;
    HKEY root;
    const char* path;
} kRegistry[] = {
    {K, CR, "Folder\\shell\\Sorrel\\command"},
    {K, CR, "Folder\\shell\\Sorrel"},
    {K, CR, "Folder\\shell\\Brindle\\command"},
    {K, CR, "Folder\\shell\\Brindle"},
    {V, CR, "Folder\\shell"},
    {K, CR, "Directory\\shell\\Brindle\\command"},
    {K, CR, "Directory\\shell\\Brindle"},
    {K, CR, "Directory\\shell\\Corvane\\command"},
    {K, CR, "Directory\\shell\\Corvane"},
    {V, CR, "Directory\\shell"},
    {K, CR, "Drive\\shell\\Brindle\\command"},
    {K, CR, "Drive\\shell\\Brindle"},
    {K, CR, "Drive\\shell\\Corvane\\command"},
    {K, CR, "Drive\\shell\\Corvane"},
    {V, CR, "Drive\\shell"},
    {K, CR, "CLSID\\" CVN_EXTENSION_CLSID "\\InProcServer32"},
    {K, CR, "CLSID\\" CVN_EXTENSION_CLSID},
    {K, CR, "Directory\\" CVN_HANDLER_KEY},
    {K, CR, "*\\" CVN_HANDLER_KEY},
    {K, CR, "lnkfile\\" CVN_HANDLER_KEY},
    {K, CR, "InternetShortcut\\" CVN_HANDLER_KEY},
    {K, CR, "piffile\\" CVN_HANDLER_KEY},
    {K, CU, "Software\\Classes\\CLSID\\" CVN_EXTENSION_CLSID "\\InProcServer32"},
    {K, CU, "Software\\Classes\\CLSID\\" CVN_EXTENSION_CLSID},
    {K, CU, "Software\\Classes\\Directory\\" CVN_HANDLER_KEY},
    {K, CU, "Software\\Classes\\*\\" CVN_HANDLER_KEY},
    {K, CU, "Software\\Classes\\lnkfile\\" CVN_HANDLER_KEY},
    {K, CU, "Software\\Classes\\InternetShortcut\\" CVN_HANDLER_KEY},
    {K, CU, "Software\\Classes\\piffile\\" CVN_HANDLER_KEY},
    {T, CU, "Software\\Velden\\Sorrel"},
    {T, CU, "Software\\Velden\\Brindle"},
    {T, CU, CVN_SETTINGS_KEY},
    {T, LM, CVN_UNINSTALL_PARENT "\\Sorrel"},
    {T, LM, CVN_UNINSTALL_PARENT "\\Brindle"},
    {T, LM, kUninstallKeyPath},
    {T, CU, kUninstallKeyPath},
};

const char* FolderPath(const CInstallContext& context, FolderOf folder) {
    switch (folder) {
    case kRecordDir: return context.recordDir;
    case kWindowsDir: return context.windowsDir;
    case kStartupDir: return context.startupDir;
    default: return context.desktopDir;
    }
}

// The root as the registry editor names it, or null for a root the tables never use.
const char* RootName(HKEY root) {
    if (root == HKEY_CLASSES_ROOT) return "HKEY_CLASSES_ROOT";
    if (root == HKEY_CURRENT_USER) return "HKEY_CURRENT_USER";
    if (root == HKEY_LOCAL_MACHINE) return "HKEY_LOCAL_MACHINE";
    return nullptr;
}

void ShowDeleteFailure(const char* what) {
    char text[600];
    if (Format(text, "%s の削除に失敗しました。", what)) ErrorBox(text);
}

}  // namespace

void ConfirmAndDelete(const char* directory, const char* name) {
    char path[260], question[320];
    // A path that does not fit names no file this program could have made.
    if (!Format(path, "%s%s", directory, name) || GetFileAttributesA(path) == INVALID_FILE_ATTRIBUTES) return;
    if (!Format(question, "%s を削除します。よろしいですか？", path) || QuestionBox(question) != IDYES) return;
    if (!DeleteFileA(path)) ShowDeleteFailure(path);
}

void AUDelRegKey(HKEY root, const char* path, bool withSubkeys) {
    if (!CRegistryKey(root, path, KEY_ALL_ACCESS, false).IsOpen()) return;
    const char* rootName = RootName(root);
    char shown[520];
    if (rootName == nullptr) {
        ErrorBox("AUDelRegKey Error");
        return;
    }
    if (!Format(shown, "%s\\%s", rootName, path)) return;
    LONG result = withSubkeys ? CRegistryKey(root, "", KEY_READ, false).DeleteTree(path) : RegDeleteKeyA(root, path);
    if (result != ERROR_SUCCESS) ShowDeleteFailure(shown);
}

void AUDelRegSValue(HKEY root, const char* path) {
    CRegistryKey key(root, path, KEY_ALL_ACCESS, false);
    char value[260] = "";
    if (!key.ReadText(nullptr, sizeof value, value) || value[0] == '\0') return;
    const char* rootName = RootName(root);
    char shown[540];
    if (rootName == nullptr) {
        ErrorBox("AUDelRegSValue Error");
        return;
    }
    if (Format(shown, "%s\\%s\\(標準)", rootName, path) && !key.DeleteValue(nullptr)) ShowDeleteFailure(shown);
}

void FullUninstall(const CInstallContext& context) {
    if (QuestionBox("Sorrel, Brindle, Corvane 全てをアンインストールします。よろしいですか？") != IDYES) return;
    for (const auto& file : kFiles) ConfirmAndDelete(FolderPath(context, file.folder), file.name);
    for (const auto& row : kRegistry) {
        if (row.operation == V)
            AUDelRegSValue(row.root, row.path);
        else
            AUDelRegKey(row.root, row.path, row.operation == T);
    }
    InfoBox("処理は完了しました\nインストールディレクトリは手動で削除してください。");
}

void RunFullUninstall(HINSTANCE) {
    CInstallContext* context = new CInstallContext;
    FullUninstall(*context);
    delete context;
}
