// Lists fixture.
#include "ListsFixture.h"

std::string Lines(const std::vector<std::string>& lines) {
    std::string bytes;
    for (const std::string& line : lines) bytes += line + "\r\n";
    return bytes;
}

CLockedFile::CLockedFile(const std::string& path, DWORD share)
    : m_handle(CreateFileA(path.c_str(), GENERIC_READ | GENERIC_WRITE, share, nullptr, OPEN_ALWAYS, 0, nullptr)) {}

CLockedFile::~CLockedFile() {
    if (m_handle != INVALID_HANDLE_VALUE) CloseHandle(m_handle);
}

// An empty line, a line of 600 bytes, bytes that are no code page 932 (0x80, 0xA0, 0xFD to 0xFF), a
// lone lead byte at the end of a line, a lone CR (a line end of its own), and a last line without its
// line end.
#define LONG_LINE_600 "C:\\" \
    "0123456789012345678901234567890123456789012345678901234567890123456789012345678901234567890123456789" \
    "0123456789012345678901234567890123456789012345678901234567890123456789012345678901234567890123456789" \
    "0123456789012345678901234567890123456789012345678901234567890123456789012345678901234567890123456789" \
    "0123456789012345678901234567890123456789012345678901234567890123456789012345678901234567890123456789" \
    "0123456789012345678901234567890123456789012345678901234567890123456789012345678901234567890123456789" \
    "0123456789012345678901234567890123456789012345678901234567890123456789012345678901234567890123456"
const char kDamagedLines[] = "C:\\first\r\n\r\n" LONG_LINE_600 "\r\nC:\\\x80\xA0\xFD\xFE\xFF\r\nC:\\lead\x81\r\n"
                             "C:\\cr\rinside\r\nC:\\last";
const char kDamagedLinesSaved[] = "C:\\first\r\n\r\n" LONG_LINE_600 "\r\nC:\\\x80\xA0\xFD\xFE\xFF\r\nC:\\lead\x81\r\n"
                                  "C:\\cr\r\ninside\r\nC:\\last\r\n";

namespace {
std::string Utf16(const std::string& ascii, bool bigEndian) {
    std::string bytes = bigEndian ? "\xFE\xFF" : "\xFF\xFE";
    for (char c : ascii) bytes += bigEndian ? std::string(1, '\0') + c : std::string(1, c) + '\0';
    return bytes;
}
}  // namespace

std::string Utf16LittleEndian(const std::string& ascii) { return Utf16(ascii, false); }

std::vector<ForeignText> ForeignTexts(const std::vector<std::string>& lines) {
    std::string text = Lines(lines);
    std::string withNul = text;
    withNul.insert(withNul.find('\\') + 1, 1, '\0');  // a NUL inside the first line
    return {{"UTF-16 little-endian", Utf16(text, false)},
            {"UTF-16 big-endian", Utf16(text, true)},
            {"UTF-8 with its mark", "\xEF\xBB\xBF" + text},
            {"a NUL byte in a line", withNul}};
}

ExpectedBox UnreadableBox(const std::string& path) {
    return {path + "\nを読み込めません。\nファイルは変更しません。", "CVNSetup.exe", MB_OK | MB_ICONHAND, IDOK};
}

ExpectedBox UnwritableBox(const std::string& path) {
    return {path + "\nに書き込めませんでした。", "CVNSetup.exe", MB_OK | MB_ICONHAND, IDOK};
}
