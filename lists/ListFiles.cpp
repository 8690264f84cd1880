// Folder list files and the history clean-ups.
#include "lists/ListFiles.h"

#include "common/MessageBoxes.h"
#include "common/Path.h"
#include "common/RegistryKey.h"
#include "common/StrList.h"
#include "common/Text.h"
#include "product/ProductNames.h"


namespace {

// The folder part of a list file's path: "" for a path without one (RecordDir was empty).
bool FolderOf(const char* path, char (&folder)[MAX_PATH]) {
    return ParentFolder(path, folder);
}

void TellAbout(HWND owner, const char* format, const char* subject) {
    char text[1024];
    ErrorBox(owner, Format(text, format, subject) ? text : subject);
}

// The history as it stands, or false (the user told) when it must be left alone.
bool AskAndLoad(HWND owner, const char* question, const char* caption, const char* path, CStrList& history,
                bool entriesKept = true) {
    if (QuestionBox(owner, question, caption) != IDYES) return false;
    return LoadListFile(owner, path, kRecentListName, history, entriesKept);
}

}  // namespace

void ListFilePath(char (&path)[MAX_PATH], const char* name) {
    char recordDir[MAX_PATH] = "";
    CRegistryKey settings(HKEY_CURRENT_USER, kSettingsKeyPath, KEY_QUERY_VALUE, false);
    if (!settings.ReadText("RecordDir", sizeof recordDir, recordDir)) recordDir[0] = '\0';
    ListFilePathIn(recordDir, name, path);
}

void ListFilePathIn(const char* recordDir, const char* name, char (&path)[MAX_PATH]) {
    path[0] = '\0';
    if (recordDir[0] == '\0') return;
    if (!Format(path, "%s\\%s", recordDir, name)) path[0] = '\0';  // too long: no file rather than a cut one
}

bool LoadListFile(HWND owner, const char* path, const char* name, CStrList& list, bool entriesKept) {
    list.Clear();
    char folder[MAX_PATH];
    if (path[0] == '\0' || !FolderOf(path, folder)) {
        TellAbout(owner, "%s の置き場所 (RecordDir) が登録されていないか、長すぎます。\nファイルは変更しません。", name);
        return false;
    }
    if (!IsFolder(folder)) {
        TellAbout(owner, "%s\nのフォルダがありません。\nファイルは変更しません。", path);
        return false;
    }
    DWORD attributes = GetFileAttributesA(path);
    if (attributes == INVALID_FILE_ATTRIBUTES && GetLastError() == ERROR_FILE_NOT_FOUND) return true;
    bool isFolder = attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
    CStrList::LoadResult result = isFolder ? CStrList::LoadResult::kNotRead : list.LoadFromFile(path);
    if (result == CStrList::LoadResult::kLoaded || (result == CStrList::LoadResult::kNotText && !entriesKept))
        return true;
    TellAbout(owner, "%s\nを読み込めません。\nファイルは変更しません。", path);
    return false;
}

bool SaveListFile(HWND owner, const char* path, const CStrList& list) {
    if (list.SaveToFile(path)) return true;
    TellAbout(owner, "%s\nに書き込めませんでした。", path);
    return false;
}

bool IsNetworkFolder(const char* entry) { return entry[0] == '\\' && entry[1] == '\\'; }

void RemoveNetworkFolders(HWND owner, const char* historyPath) {
    CStrList history;
    if (!AskAndLoad(owner, "本当に削除していいですか", "ネットワーク上の履歴からの削除", historyPath, history))
        return;
    CStrList kept;
    for (int i = 0; i < history.Count(); ++i) {
        if (!IsNetworkFolder(history.Text(i))) kept.Add(history.Text(i));
    }
    SaveListFile(owner, historyPath, kept);
}

void ClearHistory(HWND owner, const char* historyPath) {
    CStrList history;
    // Emptying is what the user asked for, whatever the file holds.
    if (!AskAndLoad(owner, "本当に全部の履歴を削除していいですか", kProductTitle, historyPath, history, false)) return;
    SaveListFile(owner, historyPath, CStrList());
}

void RemoveMissingFolders(HWND owner) {
    char path[MAX_PATH];
    ListFilePath(path, kRecentListName);
    CStrList history;
    if (!AskAndLoad(owner, "本当に削除していいですか", "存在しないフォルダの履歴からの削除", path, history)) return;
    CStrList kept;
    for (int i = 0; i < history.Count(); ++i) {
        // Computers of the network are never asked: an unreachable one would stall for every entry.
        const char* entry = history.Text(i);
        if (IsNetworkFolder(entry) || IsFolder(entry)) kept.Add(entry);
    }
    SaveListFile(owner, path, kept);
}

void RunRemoveMissingFolders(HINSTANCE) { RemoveMissingFolders(nullptr); }
