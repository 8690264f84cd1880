// Paths and texts of code page 932: walking them character by character, cutting a path to its folder,
// and the program's one rule for whether two paths name the same file or one lies inside a folder.
#pragma once
#include <windows.h>

// The character after the one at text: two bytes for a lead byte with its trail byte, else one (a lone
// lead byte at the end is one). Only single-byte characters can be separators, letters or control bytes:
// the trail byte of many kanji is 0x5C, the backslash.
inline const char* NextChar(const char* text) { return CharNextA(text); }
inline bool IsSingleByteAt(const char* text) { return NextChar(text) == text + 1; }

// The folder that holds path: "C:\a\b" -> "C:\a", "C:\a" -> "C:\" (a drive root keeps its backslash),
// "\\server\share\a" -> "\\server\share". False, with parent empty, for a path without a folder part
// ("name", "\name") or a parent that would not fit.
bool ParentFolder(const char* path, char (&parent)[MAX_PATH]);

// Whether path names an existing folder (a file of that name is none).
bool IsFolder(const char* path);

// Whether a and b name the same path as the file system compares names: single-byte letters without
// regard to case, double-byte characters byte for byte.
bool SamePath(const char* a, const char* b);

// Whether path lies below folder: folder is its beginning under SamePath's rule and ends at a folder
// boundary, so "C:\PROGRA~1\CORVANE2\x" is not inside "C:\PROGRA~1\CORVANE". The folder itself is not.
bool IsInsideFolder(const char* path, const char* folder);
