/*
 * Compares and cuts code page 932 paths one character at a time, so the trail byte of a
 * double-byte character is never taken for a backslash or a letter. MatchPrefix walks the path and
 * the prefix together and folds the case of single-byte letters only. SamePath and IsInsideFolder
 * both start from its answer and then look at the character where the prefix ended. ParentFolder
 * cuts a path at its last backslash.
 */
#include "common/Path.h"

#include "common/Text.h"

namespace {

char FoldCase(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }

// The length of the longest beginning of path that equals prefix under SamePath's rule, or -1.
int MatchPrefix(const char* path, const char* prefix) {
    const char* p = path;
    const char* q = prefix;
    while (*q != '\0') {
        const char* nextP = NextChar(p);
        const char* nextQ = NextChar(q);
        // A single-byte character never matches a double-byte one, even when their first bytes are
        // equal.
        if (nextP - p != nextQ - q) return -1;
        if (nextQ - q == 1) {
            if (FoldCase(*p) != FoldCase(*q)) return -1;
        } else if (p[0] != q[0] || p[1] != q[1]) {
            return -1;
        }
        p = nextP;
        q = nextQ;
    }
    // For example, "C:\Abc" against "c:\a" gives 4, the length of "C:\A".
    return static_cast<int>(p - path);
}

}  // namespace

bool ParentFolder(const char* path, char (&parent)[MAX_PATH]) {
    parent[0] = '\0';
    int separator = LastPosOfChar(path, '\\');
    if (separator <= 0) return false;
    // For "C:\a" the separator is at 2 and path[1] is ':', so keep is 3 and the parent is "C:\".
    // For "C:\a\b" the separator is at 4 and the parent is "C:\a".
    int keep = separator == 2 && path[1] == ':' ? 3 : separator;
    return FormatInto(parent, sizeof parent, "%.*s", keep, path);
}

bool IsFolder(const char* path) {
    DWORD attributes = GetFileAttributesA(path);
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
}

bool SamePath(const char* a, const char* b) {
    int length = MatchPrefix(a, b);
    return length >= 0 && a[length] == '\0';
}

bool IsInsideFolder(const char* path, const char* folder) {
    if (folder[0] == '\0') return false;
    int length = MatchPrefix(path, folder);
    // A path that equals the folder, or that does not begin with it, is not inside it.
    if (length < 0 || path[length] == '\0') return false;
    // "C:\" ends with its separator already.
    return path[length] == '\\' || LastPosOfChar(folder, '\\') == length - 1;
}
