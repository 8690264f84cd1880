// Pre-checks, install kind, the write-permission probe of Windows NT 4.0, and the directory check of the
// install window.
#include "install/InstallChecks.h"

#include <windows.h>

#include <cstring>

#include "common/MessageBoxes.h"
#include "common/Path.h"
#include "common/RegistryKey.h"
#include "common/StrList.h"
#include "common/Text.h"
#include "install/InstallExecution.h"
#include "product/InstallContext.h"
#include "product/ShellRegistration.h"
#include "product/WriteProbe.h"

namespace {

// Windows 2000 keeps everything of an installation below HKEY_CURRENT_USER; older versions than this
// registered machine-wide and cannot be overwritten there.
const char kLowestOverwritableOn2000[] = "1.81";

const char kUserAddition[] = "ユーザ追加インストール";


bool IsDriveRoot(const char* path) { return path[0] != '\0' && lstrcmpA(path + 1, ":\\") == 0; }

bool KeyExists(const char* path) { return CRegistryKey(HKEY_CURRENT_USER, path, KEY_QUERY_VALUE, false).IsOpen(); }

bool AllSourceFilesExist(const CInstallContext& context) {
    for (int i = 0; i < context.fileList->Count(); ++i) {
        const char* name = context.fileList->Text(i);
        char path[260];
        if (!Format(path, "%s\\%s", context.currentDir, name) || GetFileAttributesA(path) == INVALID_FILE_ATTRIBUTES) {
            char message[300];
            ErrorBox(Format(message, "%s が存在しません", name) ? message : name);
            return false;
        }
    }
    return true;
}

// The kind texts are short and the version at most nine bytes: they always fit the 260 bytes.
void SetKindText(CInstallContext& context, const char* text) { static_cast<void>(Copy(context.kindText, text)); }

void SetOverwriteText(CInstallContext& context) {
    static_cast<void>(Format(context.kindText, "Ver.%s の上書きインストール", context.installedVersion));
}

// The longest name the install makes below the directory: a product file's new copy beside a file in use
// ("image\newpreview1.jpg"), or the plug-in folder.
size_t LongestDerivedName() {
    size_t longest = std::strlen("for Susie Plugin");
    for (const char* name : kProductFiles) {
        size_t length = std::strlen(name) + 3;  // "new"
        if (length > longest) longest = length;
    }
    return longest;
}

// Characters that no file name may hold; a double-byte character's second byte is never one of them.
bool HasForbiddenCharacter(const char* text) {
    for (const char* p = text; *p != '\0'; p = NextChar(p)) {
        if (!IsSingleByteAt(p)) continue;
        if (static_cast<BYTE>(*p) < 0x20 || std::strchr("/*?\"<>|:", *p) != nullptr) return true;
    }
    return false;
}

// Two backslashes in a row (an empty folder name), the trail bytes of double-byte characters not counted.
bool HasEmptyComponent(const char* text) {
    bool afterSeparator = false;
    for (const char* p = text; *p != '\0'; p = NextChar(p)) {
        bool separator = *p == '\\' && IsSingleByteAt(p);
        if (separator && afterSeparator) return true;
        afterSeparator = separator;
    }
    return false;
}

// The root of the drive or share of a full path: "C:\" or "\\server\share\"; false for anything else.
bool RootOf(const char* path, char (&root)[260]) {
    if (path[0] != '\0' && path[1] == ':' && path[2] == '\\') return Format(root, "%.3s", path);
    if (path[0] != '\\' || path[1] != '\\') return false;
    const char* share = std::strchr(path + 2, '\\');
    const char* end = share != nullptr ? std::strchr(share + 1, '\\') : nullptr;
    if (share == nullptr) return false;
    if (end == nullptr) return Format(root, "%s\\", path);
    return Format(root, "%.*s", static_cast<int>(end - path + 1), path);
}

}  // namespace

bool FreeSpaceAt(const char* directory, DWORDLONG& freeBytes, DWORD& clusterBytes, bool extended) {
    char root[260];
    if (!RootOf(directory, root)) return false;
    clusterBytes = 1;
    DWORD sectors = 0, sectorBytes = 0, freeClusters = 0, clusters = 0;
    bool byClusters = GetDiskFreeSpaceA(root, &sectors, &sectorBytes, &freeClusters, &clusters) != FALSE;
    if (byClusters && sectors != 0 && sectorBytes != 0) clusterBytes = sectors * sectorBytes;
    // Not in kernel32 of the first Windows 95: looked up, so that the program still starts there.
    using FreeSpaceEx = BOOL(WINAPI*)(LPCSTR, PULARGE_INTEGER, PULARGE_INTEGER, PULARGE_INTEGER);
    auto freeSpaceEx = reinterpret_cast<FreeSpaceEx>(
        reinterpret_cast<void*>(GetProcAddress(GetModuleHandleA("kernel32.dll"), "GetDiskFreeSpaceExA")));
    ULARGE_INTEGER available = {};
    if (extended && freeSpaceEx != nullptr && freeSpaceEx(root, &available, nullptr, nullptr)) {
        freeBytes = available.QuadPart;
        return true;
    }
    if (!byClusters) return false;
    freeBytes = static_cast<DWORDLONG>(freeClusters) * sectors * sectorBytes;
    return true;
}

DWORDLONG PackageBytes(const CInstallContext& context, DWORD clusterBytes) {
    DWORDLONG bytes = 0;
    for (int i = 0; i < context.fileList->Count(); ++i) {
        char path[260];
        WIN32_FIND_DATAA data;
        if (!Format(path, "%s\\%s", context.currentDir, context.fileList->Text(i))) continue;
        HANDLE found = FindFirstFileA(path, &data);  // the size without opening the file, also on Windows 95
        if (found == INVALID_HANDLE_VALUE) continue;
        FindClose(found);
        DWORDLONG size = (static_cast<DWORDLONG>(data.nFileSizeHigh) << 32) | data.nFileSizeLow;
        bytes += (size + clusterBytes - 1) / clusterBytes * clusterBytes;
    }
    return bytes;
}

bool InstallDirHasRoom(const CInstallContext& context, const char* directory, char (&message)[400]) {
    message[0] = '\0';
    DWORDLONG freeBytes = 0;
    DWORD clusterBytes = 1;
    if (!FreeSpaceAt(directory, freeBytes, clusterBytes)) return true;
    if (context.windowsKind == kWindows2000 && AllFilesInPlace(context, directory)) return true;
    DWORDLONG needed = PackageBytes(context, clusterBytes);
    if (needed <= freeBytes) return true;
    if (!Format(message, "インストールディレクトリのディスクの空き容量が足りません\n（必要 %lu KB、空き %lu KB）",
                static_cast<unsigned long>((needed + 1023) / 1024), static_cast<unsigned long>(freeBytes / 1024)))
        static_cast<void>(Copy(message, "インストールディレクトリのディスクの空き容量が足りません"));
    return false;
}

std::string ProductNamesHeldBy(const CInstallContext& context, const char* directory) {
    std::string names;
    for (int i = 0; i < context.fileList->Count(); ++i) {
        char path[260];
        if (!Format(path, "%s\\%s", directory, context.fileList->Text(i))) continue;
        DWORD attributes = GetFileAttributesA(path);
        if (attributes == INVALID_FILE_ATTRIBUTES || (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0) continue;
        names.append(names.empty() ? "" : "\n").append(context.fileList->Text(i));
    }
    return names;
}

bool InstalledProgramsPresent(const CInstallContext& context) {
    bool present = InstallDirProblem(context.installDir) == nullptr;
    for (const char* program : {"CVNMain.exe", "CVNTray.exe", "CVNSetup.exe", "CVNList.dll"}) {
        char path[260];
        if (!present) break;
        present =
            Format(path, "%s\\%s", context.installDir, program) && GetFileAttributesA(path) != INVALID_FILE_ATTRIBUTES;
    }
    if (present) return true;
    char message[400];
    ErrorBox(Format(message, "%s に Corvane のプログラムがありません\nユーザ追加インストールはできません",
                    context.installDir)
                 ? message
                 : "Corvane のプログラムがありません\nユーザ追加インストールはできません");
    return false;
}

bool RunPreChecks(const CInstallContext& context) {
    // Exact: the same folder in other letters is not taken for the installation directory.
    if (lstrcmpA(context.installDir, context.currentDir) == 0) {
        ErrorBox("インストールディレクトリからのインストールは出来ません");
        return false;
    }
    if (IsDriveRoot(context.currentDir)) {
        ErrorBox("ルートディレクトリからのインストールは出来ません");
        return false;
    }
    if (!AllSourceFilesExist(context)) return false;
    if (KeyExists("Software\\Velden\\Sorrel")) {
        ErrorBox("Sorrel をアンインストールしてください");
        return false;
    }
    if (KeyExists("Software\\Velden\\Brindle")) {
        ErrorBox("Brindle をアンインストールしてください");
        return false;
    }
    if (context.windowsKind == kWindows2000 && context.installedVersion[0] != '\0' &&
        lstrcmpA(context.installedVersion, kLowestOverwritableOn2000) < 0) {
        ErrorBox(
            "Windows 2000 で Ver.1.80 以前からの上書きインストールはできません\n"
            "アンインストールしてからインストールしてください");
        return false;
    }
    return true;
}

InstallKind DecideInstallKind(CInstallContext& context) {
    bool entry = context.installDir[0] != '\0';
    bool settings = context.installedVersion[0] != '\0';
    if (entry && !settings) {
        SetKindText(context, kUserAddition);
        return kInstallUserPart;
    }
    if (ProbeWriteRights(context)) {
        if (settings)
            SetOverwriteText(context);
        else
            SetKindText(context, "新規インストール");
        return kInstallEverything;
    }
    if (entry) {
        ErrorBox("権限不足でユーザ追加インストールに変更します");
        SetKindText(context, kUserAddition);
        return kInstallUserPart;
    }
    ErrorBox(settings ? "権限不足で上書きインストールできません" : "権限不足で新規インストールできません");
    return kInstallNothing;
}

const char* InstallDirProblem(const char* directory) {
    if (directory[0] == '\0') return "インストールディレクトリを入力してください";
    const char* rest = nullptr;                           // what follows the drive or the share
    char drive = static_cast<char>(directory[0] | 0x20);  // lower case for ASCII letters
    if (drive >= 'a' && drive <= 'z' && directory[1] == ':' && directory[2] == '\\') {
        rest = directory + 3;
    } else if (directory[0] == '\\' && directory[1] == '\\') {
        // \\server\share\folder: the share itself is the root.
        const char* server = directory + 2;
        const char* share = std::strchr(server, '\\');
        const char* folder = share != nullptr ? std::strchr(share + 1, '\\') : nullptr;
        if (share != nullptr && share > server && folder != nullptr && folder > share + 1) rest = folder + 1;
    }
    static const char kNotFull[] =
        "インストールディレクトリはドライブ名から始まるフォルダのフルパスで指定してください\n"
        "(例 C:\\Program Files\\Corvane)";
    if (rest == nullptr || rest[0] == '\0') return kNotFull;
    size_t length = std::strlen(directory);
    if (LastPosOfChar(directory, '\\') == static_cast<int>(length) - 1) return kNotFull;
    if (HasEmptyComponent(rest - 1)) return kNotFull;  // from the separator before rest
    if (HasForbiddenCharacter(rest))
        return "インストールディレクトリに使えない文字が含まれています\n( / : * ? \" < > | )";
    if (length + 1 + LongestDerivedName() > 259) return "インストールディレクトリのパスが長すぎます";
    return nullptr;
}

bool InstallDirPlaceUsable(const char* directory, char (&message)[400]) {
    message[0] = '\0';
    // The reason names the path; a path too long to be named is refused as too long.
    auto refuse = [&](const char* format, const char* path) {
        if (!Format(message, format, path))
            static_cast<void>(Copy(message, "インストールディレクトリのパスが長すぎます"));
        return false;
    };
    DWORD attributes = GetFileAttributesA(directory);
    if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) == 0)
        return refuse("%s はファイルです\nインストールディレクトリにはフォルダを指定してください", directory);
    char parent[260];
    if (!ParentFolder(directory, parent))
        return refuse("%s がありません\nインストールディレクトリは既にあるフォルダの中に指定してください", directory);
    if (!IsFolder(parent))
        return refuse("%s がありません\nインストールディレクトリは既にあるフォルダの中に指定してください", parent);
    return true;
}
