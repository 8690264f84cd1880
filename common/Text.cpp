// Bounded formatting and code page 932 aware searches.
#include "common/Path.h"
#include "common/Text.h"

#include <windows.h>
#include <cstdarg>
#include <cstdio>
#include <cstring>

bool FormatIntoV(char* buffer, size_t size, const char* format, __builtin_va_list args) {
    if (size == 0) return false;
    int n = std::vsnprintf(buffer, size, format, args);
    if (n < 0 || static_cast<size_t>(n) >= size) {
        buffer[0] = '\0';
        return false;
    }
    return true;
}

bool FormatInto(char* buffer, size_t size, const char* format, ...) {
    va_list args;
    va_start(args, format);
    bool ok = FormatIntoV(buffer, size, format, args);
    va_end(args);
    return ok;
}

bool CopyInto(char* buffer, size_t size, const char* text) {
    if (size == 0) return false;
    size_t length = std::strlen(text);
    if (length >= size) {
        buffer[0] = '\0';
        return false;
    }
    std::memcpy(buffer, text, length + 1);
    return true;
}

int LastPosOfChar(const char* text, char c) {
    int last = -1;
    for (const char* p = text; *p != '\0'; p = NextChar(p)) {
        if (*p == c && IsSingleByteAt(p)) last = static_cast<int>(p - text);
    }
    return last;
}
