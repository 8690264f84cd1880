// One small Susie plug-in, built several times with a PLUGIN_<name> definition that decides how it
// answers: an image plug-in, an archive plug-in, one of another interface version, one without
// ConfigurationDlg, ones with many or long patterns, and ones whose GetPluginInfo fails, is missing or
// answers garbage.
#include <windows.h>

#include <cstdio>
#include <cstring>
#include <string>

#include "FixtureTexts.h"

namespace {

// Copies text like a careful plug-in: cut to the buffer, always terminated.
[[maybe_unused]] int Answer(const std::string& text, LPSTR buffer, int size) {
    if (size <= 0) return 0;
    int length = static_cast<int>(text.size()) < size - 1 ? static_cast<int>(text.size()) : size - 1;
    std::memcpy(buffer, text.data(), length);
    buffer[length] = '\0';
    return length;
}

// Shows a box named after the plug-in with the owner it was given, for the tests to read.
[[maybe_unused]] int ShowBox(HWND owner, const char* name, const char* what) {
    char text[128];
    std::snprintf(text, sizeof text, "%s %s %08lX", name, what, static_cast<unsigned long>(reinterpret_cast<DWORD_PTR>(owner)));
    MessageBoxA(owner, text, name, MB_OK);
    return 0;
}

}  // namespace

#ifndef PLUGIN_NOINFO
extern "C" __declspec(dllexport) int WINAPI GetPluginInfo(int number, LPSTR buffer, int size) {
#if defined(PLUGIN_IMAGE)
    const char* const texts[] = {"00IN", "Image fixture plug-in", "*.img", "Image file", "*.pic;*.pct", "Picture file"};
    return number >= 0 && number < 6 ? Answer(texts[number], buffer, size) : 0;
#elif defined(PLUGIN_ARCHIVE)
    const char* const texts[] = {"00AM", "Archive fixture plug-in", "*.arc", "Archive"};
    return number >= 0 && number < 4 ? Answer(texts[number], buffer, size) : 0;
#elif defined(PLUGIN_OTHER)
    const char* const texts[] = {"00XN", "Other version fixture plug-in", "*.oth", "Other"};
    return number >= 0 && number < 4 ? Answer(texts[number], buffer, size) : 0;
#elif defined(PLUGIN_NOCONFIG)
    const char* const texts[] = {"00IN", "No settings fixture plug-in"};
    return number >= 0 && number < 2 ? Answer(texts[number], buffer, size) : 0;
#elif defined(PLUGIN_MANY)
    // Claims absurd lengths: only whether it answered may be trusted.
    if (number == 0) return Answer("00IN", buffer, size), 0x7FFFFFFF;
    if (number == 1) return Answer("Many patterns fixture plug-in", buffer, size), 0x7FFFFFFF;
    int k = number / 2;
    if (k > kManyPatterns) return 0;
    if (number % 2 == 1) return Answer(ManyType(k), buffer, size), 0x7FFFFFFF;
    std::string pattern = ManyPattern(k);
    std::memcpy(buffer, pattern.data(), pattern.size() < static_cast<size_t>(size) ? pattern.size() : size);
    if (pattern.size() < static_cast<size_t>(size)) buffer[pattern.size()] = '\0';
    return 0x7FFFFFFF;
#elif defined(PLUGIN_LONG)
    if (number == 0) return Answer("00AM", buffer, size);
    if (number == 1) return Answer("Long pattern fixture plug-in", buffer, size);
    int k = number / 2;
    if (k > kLongPatterns) return 0;
    return Answer(number % 2 == 1 ? "Long" : LongPattern(k), buffer, size);
#elif defined(PLUGIN_GARBAGE)
    // The whole buffer, unterminated, starting with a version that would be accepted.
    for (int i = 0; i < size; ++i) buffer[i] = "00IN"[i % 4];
    return number == 0 ? 4 : -1;
#elif defined(PLUGIN_FAILS)
    (void)number, (void)buffer, (void)size;
    return 0;
#else
#error one PLUGIN_<name> must be defined
#endif
}
#endif

#if defined(PLUGIN_IMAGE) || defined(PLUGIN_MANY) || defined(PLUGIN_LONG) || defined(PLUGIN_NOINFO)
extern "C" __declspec(dllexport) int WINAPI ConfigurationDlg(HWND owner, int mode) {
    return ShowBox(owner, PLUGIN_FILE, mode == 0 ? "About" : "Settings");
}
#elif defined(PLUGIN_ARCHIVE)
// About only: the settings dialog is refused the way plug-ins refuse it.
extern "C" __declspec(dllexport) int WINAPI ConfigurationDlg(HWND owner, int mode) {
    return mode == 0 ? ShowBox(owner, PLUGIN_FILE, "About") : -1;
}
#endif
