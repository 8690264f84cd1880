// Calls into Susie plug-ins, bounded on our side.
#include "settings/SusiePlugin.h"

#include <cstring>

#include "common/Ole.h"
#include "common/Text.h"

namespace {

using GetPluginInfoProc = int(WINAPI*)(int number, LPSTR text, int size);
using ConfigurationDlgProc = int(WINAPI*)(HWND owner, int mode);

GetPluginInfoProc GetPluginInfoOf(HMODULE plugin) {
    return reinterpret_cast<GetPluginInfoProc>(reinterpret_cast<void*>(GetProcAddress(plugin, "GetPluginInfo")));
}

// A display line never grows past this many bytes (its buffer of 260 with the terminating zero).
constexpr size_t kDisplayLineLimit = kPluginTextSize - 1;

}  // namespace

bool IsFullPath(const char* path) {
    if (path[0] == '\\' && path[1] == '\\') return path[2] != '\0';
    bool letter = (path[0] >= 'A' && path[0] <= 'Z') || (path[0] >= 'a' && path[0] <= 'z');
    return letter && path[1] == ':' && path[2] == '\\';
}

HMODULE LoadSusiePlugin(const char* path) {
    // A relative name would be looked for along the library search path or below the current
    // directory, which could load a library from somewhere other than the folder the user chose.
    if (!IsFullPath(path)) return nullptr;
    NeedOle();  // plug-ins were written for programs that start OLE before they load them
    HMODULE plugin = LoadLibraryExA(path, nullptr, LOAD_WITH_ALTERED_SEARCH_PATH);
    if (plugin == nullptr) return nullptr;
    char version[kPluginTextSize];
    if (GetPluginInfoOf(plugin) == nullptr || !ReadPluginInfo(plugin, 0, version) ||
        (std::strcmp(version, "00IN") != 0 && std::strcmp(version, "00AM") != 0)) {
        FreeLibrary(plugin);
        return nullptr;
    }
    return plugin;
}

bool ReadPluginInfo(HMODULE plugin, int number, char (&text)[kPluginTextSize]) {
    std::memset(text, 0, sizeof text);
    GetPluginInfoProc getPluginInfo = GetPluginInfoOf(plugin);
    if (getPluginInfo == nullptr) return false;
    // The answer only says whether there is such information; the length it claims is not used.
    bool present = getPluginInfo(number, text, kPluginTextSize) != 0;
    text[kPluginTextSize - 1] = '\0';
    if (!present) text[0] = '\0';
    return present;
}

std::string PluginDisplayLine(HMODULE plugin, const char* fileName) {
    std::string line = std::string(fileName) + "：";
    char pattern[kPluginTextSize];
    for (int number = 2; ReadPluginInfo(plugin, number, pattern); number += 2) {
        if (line.size() + 10 > kPluginTextSize) break;
        // A pattern longer than the room left ends the line rather than being cut in a character.
        size_t piece = std::strlen("　") + std::strlen(pattern);
        if (line.size() + piece > kDisplayLineLimit) break;
        line += "　";
        line += pattern;
    }
    return line;
}

std::string PluginInformation(HMODULE plugin) {
    char description[kPluginTextSize];
    ReadPluginInfo(plugin, 1, description);  // a plug-in without a description shows an empty line
    std::string text = std::string(description) + "\n";
    char pattern[kPluginTextSize];
    char type[kPluginTextSize];
    for (int number = 2; ReadPluginInfo(plugin, number, pattern); number += 2) {
        ReadPluginInfo(plugin, number + 1, type);
        if (text.size() + std::strlen(pattern) + std::strlen(type) + 10 > kPluginInformationLimit) break;
        text += "拡張子 ";
        text += pattern;
        text += "：";
        text += type;
        text += "\n";
    }
    return text;
}

bool OpenPluginDialog(HMODULE plugin, HWND owner, int mode) {
    auto configurationDlg =
        reinterpret_cast<ConfigurationDlgProc>(reinterpret_cast<void*>(GetProcAddress(plugin, "ConfigurationDlg")));
    if (configurationDlg == nullptr) return false;
    return configurationDlg(owner, mode) != -1;
}
