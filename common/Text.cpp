// Bounded formatting and code page 932 aware searches.
#include "common/Path.h"
#include "common/Text.h"

#include <windows.h>
#include <cstdarg>
#include <cstring>

namespace {

// The formatted text as it is produced: bytes beyond the buffer are counted, never written.
struct COutput {
    char* buffer;
    size_t size;
    // length counts every byte of the text, including those past the buffer, so that at the end it
    // is the full length that FormatTextV returns.
    size_t length = 0;
    void Put(char c) {
        // The + 1 keeps the buffer's last byte free for the terminating zero, and size 0 stores
        // nothing; with size 4, only the first three bytes are stored and the rest are only
        // counted.
        if (length + 1 < size) buffer[length] = c;
        ++length;
    }
    void Repeat(char c, int count) {
        for (; count > 0; --count) Put(c);
    }
};

// One integer conversion: digits (at least `precision` of them), the sign, then padding to `width`.
void PutNumber(COutput& out, unsigned long value, bool negative, unsigned base, bool upper, bool left, char pad,
               int width, int precision) {
    char digits[16];
    int count = 0;
    const char* set = upper ? "0123456789ABCDEF" : "0123456789abcdef";
    // Digits come out least significant first and are put back in reverse below. Zero yields no
    // digits here, so its "0" comes from the zeros of the precision, and a precision of 0 prints
    // nothing for it.
    for (; value != 0; value /= base) digits[count++] = set[value % base];
    if (precision < 0) precision = 1;  // without one, zero is shown as "0"
    int zeros = precision > count ? precision - count : 0;
    // For %06d and -42: count 2, zeros 0, used 3 with the sign, fill 3. Zero padding goes after
    // the sign, giving "-00042"; a space pad goes before it, giving "   -42".
    int used = count + zeros + (negative ? 1 : 0);
    int fill = width > used ? width - used : 0;
    if (!left && pad == ' ') out.Repeat(' ', fill);
    if (negative) out.Put('-');
    if (!left && pad == '0') out.Repeat('0', fill);
    out.Repeat('0', zeros);
    while (count > 0) out.Put(digits[--count]);
    if (left) out.Repeat(' ', fill);
}

}  // namespace

int FormatTextV(char* buffer, size_t size, const char* format, __builtin_va_list args) {
    COutput out{buffer, size};
    for (const char* p = format; *p != '\0'; ++p) {
        if (*p != '%') {
            out.Put(*p);
            continue;
        }
        bool left = false;
        char pad = ' ';
        // Flags may repeat in any order; a '0' flag together with '-' is dropped further down.
        for (++p; *p == '-' || *p == '0'; ++p) {
            if (*p == '-')
                left = true;
            else
                pad = '0';
        }
        int width = 0;
        if (*p == '*') {
            width = va_arg(args, int);
            // A negative width taken from the arguments means left alignment with its magnitude.
            if (width < 0) {
                left = true;
                width = -width;
            }
            ++p;
        } else {
            for (; *p >= '0' && *p <= '9'; ++p) width = width * 10 + (*p - '0');
        }
        int precision = -1;
        if (*p == '.') {
            ++p;
            precision = 0;
            if (*p == '*') {
                precision = va_arg(args, int);  // a negative one counts as none
                ++p;
            } else {
                for (; *p >= '0' && *p <= '9'; ++p) precision = precision * 10 + (*p - '0');
            }
        }
        // Only one l is taken; a second one reaches the default case and fails the whole call.
        bool isLong = *p == 'l';
        if (isLong) ++p;
        // Zero padding is dropped under left alignment and, for numbers only, under an explicit
        // precision; %s and %c keep it.
        if (left || (precision >= 0 && *p != 's' && *p != 'c')) pad = ' ';
        switch (*p) {
        case 'd':
        case 'i': {
            long value = isLong ? va_arg(args, long) : va_arg(args, int);
            // Subtracting from 0ul gives the magnitude without negating the most negative long in
            // signed arithmetic, which would overflow.
            unsigned long magnitude = value < 0 ? 0ul - static_cast<unsigned long>(value) : value;
            PutNumber(out, magnitude, value < 0, 10, false, left, pad, width, precision);
            break;
        }
        case 'u':
        case 'x':
        case 'X': {
            unsigned long value = isLong ? va_arg(args, unsigned long) : va_arg(args, unsigned);
            PutNumber(out, value, false, *p == 'u' ? 10 : 16, *p == 'X', left, pad, width, precision);
            break;
        }
        case 'c':
        case 's': {
            char single[2] = {};
            const char* text = single;
            int length = 1;
            if (*p == 'c') {
                single[0] = static_cast<char>(va_arg(args, int));
            } else {
                text = va_arg(args, const char*);
                if (text == nullptr) text = "(null)";
                // The precision limits how many bytes of the text are read, so the text needs no
                // zero within that many bytes.
                for (length = 0; (precision < 0 || length < precision) && text[length] != '\0'; ++length) {}
            }
            int fill = width > length ? width - length : 0;
            if (!left) out.Repeat(pad, fill);
            for (int i = 0; i < length; ++i) out.Put(text[i]);
            if (left) out.Repeat(' ', fill);
            break;
        }
        case '%': out.Put('%'); break;
        default:  // a conversion the program never uses: no text rather than a wrong one
            if (size > 0) buffer[0] = '\0';
            return -1;
        }
    }
    // The zero goes right after the text, or into the buffer's last byte when the text was cut:
    // with size 4, "hello" leaves "hel" and returns 5.
    if (size > 0) buffer[out.length < size ? out.length : size - 1] = '\0';
    // A length that an int cannot hold gives -1, even though the buffer still holds the cut text.
    return out.length > 0x7FFFFFFF ? -1 : static_cast<int>(out.length);
}

int FormatText(char* buffer, size_t size, const char* format, ...) {
    va_list args;
    va_start(args, format);
    int length = FormatTextV(buffer, size, format, args);
    va_end(args);
    return length;
}

bool FormatIntoV(char* buffer, size_t size, const char* format, __builtin_va_list args) {
    // With size 0 there is no byte in which to leave the empty result.
    if (size == 0) return false;
    int n = FormatTextV(buffer, size, format, args);
    // n equal to size means the terminating zero did not fit, so the text was cut.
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
    // A length equal to size fails too, because the zero needs one more byte.
    if (length >= size) {
        buffer[0] = '\0';
        return false;
    }
    std::memcpy(buffer, text, length + 1);
    return true;
}

int LastPosOfChar(const char* text, char c) {
    int last = -1;
    // The scan always runs to the end and keeps the latest match, so the offset it returns is the
    // last one; an empty text gives -1.
    for (const char* p = text; *p != '\0'; p = NextChar(p)) {
        if (*p == c && IsSingleByteAt(p)) last = static_cast<int>(p - text);
    }
    return last;
}
