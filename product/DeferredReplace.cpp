// Deferred replacement and deletion of files in use, WinInit.ini, and the right to restart Windows NT.
#include "product/DeferredReplace.h"

#include <windows.h>

#include <cstring>
#include <string>
#include <vector>

#include "common/ErrorReport.h"
#include "common/Handles.h"
#include "common/MessageBoxes.h"
#include "common/Path.h"
#include "common/RegistryKey.h"
#include "common/StrList.h"
#include "common/Text.h"
#include "product/InstallContext.h"

namespace {

// Windows NT moves and deletes files at start-up itself; Windows 95, 98 and Me only read WinInit.ini.
bool HasDelayedMoves(const CInstallContext& context) {
    return context.windowsKind == kWindowsNT4 || context.windowsKind == kWindows2000;
}

// WinInit.ini is processed before long file names are available, so it must name files by their 8.3 names.
bool ShortPathOf(const char* path, char (&shortPath)[260]) {
    DWORD length = GetShortPathNameA(path, shortPath, sizeof shortPath);
    if (length >= sizeof shortPath) {
        shortPath[0] = '\0';
        SetLastError(ERROR_INSUFFICIENT_BUFFER);
        length = 0;
    }
    return CheckCall(length, "GSPN");
}

// Whether a WinInit.ini line names a file in the folder, on either side of its "=" (short names hold none).
bool LineNamesFileIn(const char* line, const char* folder) {
    const char* equals = std::strchr(line, '=');
    if (equals == nullptr) return IsInsideFolder(line, folder);
    return IsInsideFolder(std::string(line, equals).c_str(), folder) || IsInsideFolder(equals + 1, folder);
}

// Lines that an earlier run left for the same directory would replace files with stale copies.
bool RemoveLinesOf(CStrList& lines, const char* directory) {
    char shortDirectory[260];
    // Without the short name nothing may go: no line could be told to be the directory's.
    if (!ShortPathOf(directory, shortDirectory) || shortDirectory[0] == '\0') return false;
    bool removed = false;
    for (int i = lines.Count() - 1; i >= 0; --i) {
        if (LineNamesFileIn(lines.Text(i), shortDirectory)) {
            lines.RemoveAt(i);
            removed = true;
        }
    }
    return removed;
}

// A file in use whose replacement or deletion the system would not take: nothing happens at the restart.
void ShowNotScheduled(const char* format, const char* path) {
    char text[400];
    ErrorBox(Format(text, format, path) ? text : "再起動後のファイル操作を設定できませんでした。");
}

const char kSessionManager[] = "System\\CurrentControlSet\\Control\\Session Manager";
const char kDelayedOperations[] = "PendingFileRenameOperations";

// The system names the files of a delayed operation "\??\<path>", a destination to replace "!\??\<path>".
bool NamesFileIn(const char* entry, const char* directory) {
    if (entry[0] == '!') ++entry;
    if (std::strncmp(entry, "\\??\\", 4) == 0) entry += 4;
    return IsInsideFolder(entry, directory);
}

bool IsMissing(DWORD error) { return error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND; }

void ShowCopyFailure(const char* name) {
    char text[320];
    // Names come from the product's own file list and always fit; the message stands without one too.
    ErrorBox(Format(text, "%s コピー失敗 インストールを中止します。", name) ? text : "コピー失敗 インストールを中止します。");
}

// One file of the product: where it comes from, where it goes, and its new copy beside that.
struct FilePaths {
    char source[260];
    char target[260];
    char newCopy[260];
};

bool PathsOf(const CInstallContext& context, const char* name, FilePaths& paths) {
    return Format(paths.source, "%s\\%s", context.currentDir, name) &&
           Format(paths.target, "%s\\%s", context.installDir, name) &&
           MakeNewCopyPath(paths.newCopy, context.installDir, name);
}

// Whether a file may be replaced at once (it is missing or may be written), only at the next start
// (another program holds it; a running program cannot be written either), or not at all (a folder or a
// read-only file in its place).
enum class Replacement { kNow, kAtNextStart, kNever };

Replacement ReplacementOf(const char* path) {
    UniqueHandle file(CreateFileA(path, GENERIC_WRITE, 0, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
    if (file) return Replacement::kNow;
    DWORD error = GetLastError();
    if (IsMissing(error)) return Replacement::kNow;
    return error == ERROR_SHARING_VIOLATION ? Replacement::kAtNextStart : Replacement::kNever;
}

bool PutInPlace(const CInstallContext& context, const FilePaths& paths) {
    if (HasDelayedMoves(context)) return MoveFileExA(paths.newCopy, paths.target, MOVEFILE_REPLACE_EXISTING) != FALSE;
    // Windows 95, 98 and Me have no MoveFileEx.
    return (DeleteFileA(paths.target) || IsMissing(GetLastError())) && MoveFileA(paths.newCopy, paths.target);
}

// The new copies of the first count files of the list; also a copy that a full disk cut short.
void RemoveNewCopies(const CInstallContext& context, int count) {
    for (int i = 0; i < count; ++i) {
        FilePaths paths;
        if (PathsOf(context, context.fileList->Text(i), paths)) DeleteFileA(paths.newCopy);
    }
}

}  // namespace

bool ScheduleReplacement(const CInstallContext& context, const char* target, const char* newCopy, CStrList& entries) {
    if (HasDelayedMoves(context)) {
        // The system keeps the move in a machine key: a user without its rights is refused at once.
        if (!MoveFileExA(newCopy, target, MOVEFILE_REPLACE_EXISTING | MOVEFILE_DELAY_UNTIL_REBOOT)) {
            ShowNotScheduled("%s は使用中で、再起動後の置き換えも設定できませんでした。", target);
            return false;
        }
        entries.Add(newCopy);
        return true;
    }
    char shortTarget[260], shortCopy[260], line[520];
    bool haveTarget = ShortPathOf(target, shortTarget);
    bool haveCopy = ShortPathOf(newCopy, shortCopy);
    if (!haveTarget || !haveCopy || !Format(line, "%s=%s", shortTarget, shortCopy)) return false;
    entries.Add(line);
    return true;
}

void DeleteNowOrLater(const CInstallContext& context, const char* directory, const char* fileName, CStrList& entries) {
    char path[260];
    if (!Format(path, "%s\\%s", directory, fileName)) return;
    // The product's own file goes even when the user made it read-only; only Windows keeps it otherwise.
    DWORD attributes = GetFileAttributesA(path);
    if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_READONLY) != 0)
        SetFileAttributesA(path, attributes & ~FILE_ATTRIBUTE_READONLY);
    if (DeleteFileA(path)) return;
    // A file that is not there is not in use: there is nothing to do at the next start.
    if (IsMissing(GetLastError())) return;
    // Only a file that another program holds is gone after the restart; anything else would still be there.
    if (ReplacementOf(path) != Replacement::kAtNextStart) {
        char text[300];
        ErrorBox(Format(text, "%s 削除に失敗", path) ? text : "削除に失敗");
        return;
    }
    if (HasDelayedMoves(context)) {
        if (MoveFileExA(path, nullptr, MOVEFILE_DELAY_UNTIL_REBOOT))
            entries.Add(path);
        else
            ShowNotScheduled("%s は使用中で、再起動後の削除も設定できませんでした。", path);
        return;
    }
    char shortPath[260], line[270];
    if (ShortPathOf(path, shortPath) && Format(line, "NUL=%s", shortPath)) entries.Add(line);
}

void WritePendingEntries(const CInstallContext& context, const CStrList& entries, const char* directory) {
    if (HasDelayedMoves(context)) return;
    char path[260];
    if (!Format(path, "%s\\WinInit.ini", context.windowsDir)) return;
    CStrList lines;
    // A missing file gives no lines. One that cannot be read whole is never replaced by our lines alone.
    if (lines.LoadFromFile(path) != CStrList::LoadResult::kLoaded && GetFileAttributesA(path) != INVALID_FILE_ATTRIBUTES)
        return;
    bool changed = false;
    if (lines.Count() > 0)
        changed = RemoveLinesOf(lines, directory);
    else
        lines.Add("[Rename]");
    for (int i = 0; i < entries.Count(); ++i) {
        lines.Add(entries.Text(i));
        changed = true;
    }
    // An untouched file stays exactly as it was, and a header alone is never written.
    if (changed) lines.SaveToFile(path);
}

bool DropDelayedOperationsOf(const CInstallContext& context, const char* directory) {
    if (!HasDelayedMoves(context)) return true;
    std::string data;
    // A user who may not even read them cannot have scheduled any.
    if (!CRegistryKey(HKEY_LOCAL_MACHINE, kSessionManager, KEY_QUERY_VALUE, false)
             .ReadMultiText(kDelayedOperations, data))
        return true;
    const size_t size = data.size();
    // Pairs of source and destination, an empty destination for a deletion, and an empty text at the end.
    std::string kept;
    bool dropped = false;
    for (size_t at = 0; at < size && data[at] != '\0';) {
        const char* source = data.c_str() + at;
        at += std::strlen(source) + 1;
        const char* destination = data.c_str() + at;
        at += std::strlen(destination) + 1;
        if (NamesFileIn(source, directory) || NamesFileIn(destination, directory)) {
            dropped = true;
            continue;
        }
        kept.append(source).append(1, '\0').append(destination).append(1, '\0');
    }
    if (!dropped) return true;
    // Only an administrator may change them, as only an administrator may schedule them.
    CRegistryKey key(HKEY_LOCAL_MACHINE, kSessionManager, KEY_SET_VALUE, false);
    if (kept.empty() ? key.DeleteValue(kDelayedOperations) : key.WriteMultiText(kDelayedOperations, kept + '\0'))
        return true;
    char text[400];
    ErrorBox(Format(text,
                    "再起動後に予定されている %s のファイル操作を取り消せませんでした。\n"
                    "Windows を再起動してからインストールしてください。",
                    directory)
                 ? text
                 : "再起動後に予定されているファイル操作を取り消せませんでした。\n"
                   "Windows を再起動してからインストールしてください。");
    return false;
}

bool EnableShutdownRight(const CInstallContext& context) {
    if (!HasDelayedMoves(context)) return true;
    HANDLE token = nullptr;
    if (!CheckCall(OpenProcessToken(GetCurrentProcess(), TOKEN_ADJUST_PRIVILEGES | TOKEN_QUERY, &token),
                   "OpenProcessToken"))
        return false;
    UniqueHandle ownedToken(token);
    TOKEN_PRIVILEGES privileges = {};
    if (!CheckCall(LookupPrivilegeValueA(nullptr, "SeShutdownPrivilege", &privileges.Privileges[0].Luid),
                   "LookupPrivilegeValue"))
        return false;
    privileges.PrivilegeCount = 1;
    privileges.Privileges[0].Attributes = SE_PRIVILEGE_ENABLED;
    SetLastError(ERROR_SUCCESS);
    BOOL adjusted = AdjustTokenPrivileges(token, FALSE, &privileges, 0, nullptr, nullptr);
    // A user whom the right was never given gets TRUE too: only the last error tells.
    if (adjusted && GetLastError() == ERROR_NOT_ALL_ASSIGNED) adjusted = FALSE;
    return CheckCall(adjusted, "ATP");
}

bool RestartWindowsOrTell(const CInstallContext& context, const char* restartYourself) {
    // Without the right Windows NT refuses the restart anyway.
    if (EnableShutdownRight(context) && ExitWindowsEx(EWX_REBOOT, 0)) return true;
    ErrorBox(restartYourself);
    return false;
}

bool MakeNewCopyPath(char (&out)[260], const char* installDir, const char* name) {
    int separator = LastPosOfChar(name, '\\');
    if (separator < 0) return Format(out, "%s\\new%s", installDir, name);
    return Format(out, "%s\\%.*s\\new%s", installDir, separator, name, name + separator + 1);
}

bool CopyProductFiles(const CInstallContext& context, CStrList& entries) {
    const CStrList& names = *context.fileList;
    // Every new copy is made beside its file before any file is replaced: a disk that fills up or a file
    // that cannot be read leaves the installation as it was, and no file cut short under a product's name.
    for (int i = 0; i < names.Count(); ++i) {
        FilePaths paths;
        if (PathsOf(context, names.Text(i), paths) && CopyFileA(paths.source, paths.newCopy, FALSE)) continue;
        RemoveNewCopies(context, i + 1);
        ShowCopyFailure(names.Text(i));
        return false;
    }
    // A file that cannot be replaced stops the run too, before any file is replaced.
    std::vector<Replacement> replacements;
    for (int i = 0; i < names.Count(); ++i) {
        FilePaths paths;
        replacements.push_back(PathsOf(context, names.Text(i), paths) ? ReplacementOf(paths.target)
                                                                      : Replacement::kNever);
        if (replacements.back() != Replacement::kNever) continue;
        RemoveNewCopies(context, names.Count());
        ShowCopyFailure(names.Text(i));
        return false;
    }
    // Files in use wait for the next start; one that cannot wait stops the run before any file is replaced.
    for (int i = 0; i < names.Count(); ++i) {
        FilePaths paths;
        if (replacements[i] != Replacement::kAtNextStart || !PathsOf(context, names.Text(i), paths)) continue;
        if (ScheduleReplacement(context, paths.target, paths.newCopy, entries)) continue;
        if (HasDelayedMoves(context) && entries.Count() > 0) DropDelayedOperationsOf(context, context.installDir);
        entries.Clear();
        RemoveNewCopies(context, names.Count());
        return false;
    }
    for (int i = 0; i < names.Count(); ++i) {
        FilePaths paths;
        if (replacements[i] != Replacement::kNow || !PathsOf(context, names.Text(i), paths)) continue;
        if (PutInPlace(context, paths)) continue;
        ShowCopyFailure(names.Text(i));
        return false;
    }
    return true;
}
