// Bounded formatting and code page 932 aware searches.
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
    for (int i = 0; text[i] != '\0'; ++i) {
        if (IsDBCSLeadByte(static_cast<BYTE>(text[i]))) {
            if (text[i + 1] == '\0') break;  // a lone lead byte at the end is no character
            ++i;
            continue;
        }
        if (text[i] == c) last = i;
    }
    return last;
}
