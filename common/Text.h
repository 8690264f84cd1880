// Bounded formatting into the program's fixed text buffers, and code page 932 aware searches.
#pragma once
#include <cstddef>

// Formats into buffer; false (and an empty buffer) when the result would not fit, so that a cut path
// is never used by mistake.
[[nodiscard]] bool FormatInto(char* buffer, size_t size, const char* format, ...) __attribute__((format(printf, 3, 4)));

template <size_t N>
[[nodiscard]] bool Format(char (&buffer)[N], const char* format, ...) __attribute__((format(printf, 2, 3)));

[[nodiscard]] bool FormatIntoV(char* buffer, size_t size, const char* format, __builtin_va_list args);

// vsnprintf's contract, for the conversions the program uses: %s %c %d %i %u %x %X %% with the flags - and
// 0, a width and a precision (either may be *), and l. Writes at most size bytes, the last of them a zero
// (when size > 0), and returns the length the whole text has; -1 and an empty buffer for any other
// conversion. The program's own, so that the shipped binaries link no C runtime formatter.
int FormatTextV(char* buffer, size_t size, const char* format, __builtin_va_list args);
int FormatText(char* buffer, size_t size, const char* format, ...) __attribute__((format(printf, 3, 4)));

template <size_t N>
bool Format(char (&buffer)[N], const char* format, ...) {
    __builtin_va_list args;
    __builtin_va_start(args, format);
    bool ok = FormatIntoV(buffer, N, format, args);
    __builtin_va_end(args);
    return ok;
}

// Copies text; false (and an empty buffer) when it would not fit.
[[nodiscard]] bool CopyInto(char* buffer, size_t size, const char* text);

template <size_t N>
[[nodiscard]] bool Copy(char (&buffer)[N], const char* text) {
    return CopyInto(buffer, N, text);
}

// Offset of the last occurrence of a single-byte character, or -1. The trail byte of a double-byte
// character (0x5C in many kanji) never counts, so a backslash search finds only real separators.
int LastPosOfChar(const char* text, char c);
