// The user's two folder list files, CVNRecent.lst (the history, oldest first) and CVNFavorites.lst, in
// the folder named by RecordDir; loading and saving them with the user told of every file left alone,
// and the three clean-ups of the history (one of them also the mode "notexist").
#pragma once
#include <windows.h>

class CStrList;

// "<recordDir>\<name>", the one way a list file's path is made; "" when recordDir is empty or the path
// would not fit, so that no caller ever reaches a file at the root of the current drive (the user is
// then told that RecordDir is missing when the file is loaded).
void ListFilePathIn(const char* recordDir, const char* name, char (&path)[MAX_PATH]);
// The same with RecordDir as stored now; "" also when it is missing.
void ListFilePath(char (&path)[MAX_PATH], const char* name);

// Loads a list file into list. A file not made yet in an existing folder is an empty list. A file that
// cannot be read (no folder known, folder missing, no access, NUL bytes or a byte-order mark: another
// encoding, whose lines would come back garbled) gives false after an error box that names it: the
// caller must then never write that file, or it would replace the user's entries. A caller that keeps
// no entry (entriesKept false) may take a file of another encoding: it is read as an empty list.
bool LoadListFile(HWND owner, const char* path, const char* name, CStrList& list, bool entriesKept = true);

// Replaces the file with the list; a failure is told in an error box that names the file, and false.
bool SaveListFile(HWND owner, const char* path, const CStrList& list);

// An entry that begins with two backslashes: a folder on another computer.
bool IsNetworkFolder(const char* entry);

// The clean-ups. Each asks first; No leaves the file untouched, Yes rewrites it in place and shows
// nothing more unless the file could not be read or written. owner may be null (the mode "notexist").
void RemoveNetworkFolders(HWND owner, const char* historyPath);
void ClearHistory(HWND owner, const char* historyPath);
void RemoveMissingFolders(HWND owner);  // reads RecordDir afresh

// The mode "notexist".
void RunRemoveMissingFolders(HINSTANCE instance);
