// The calls into Susie image-viewer plug-ins (*.spi libraries) that the plug-in page makes. A plug-in is
// an outside library: nothing it answers is trusted for lengths, and every text it writes is read back
// through a buffer that we terminate ourselves.
#pragma once
#include <windows.h>

#include <string>

// Every text a plug-in is asked for goes into a buffer of this size.
constexpr int kPluginTextSize = 260;
// The information box of a plug-in holds at most this many bytes before its terminating zero.
constexpr size_t kPluginInformationLimit = 2600;

// "X:\..." or "\\server\share...": a path that names one place whatever the current directory is.
bool IsFullPath(const char* path);

// Loads path as a library, only from that full path; null when the path is not a full one, the library
// does not load, has no GetPluginInfo, or is neither an image ("00IN") nor an archive ("00AM") plug-in.
HMODULE LoadSusiePlugin(const char* path);

// GetPluginInfo number of the plug-in into text, which always ends up terminated; false (and text "")
// when the plug-in has no such information.
bool ReadPluginInfo(HMODULE plugin, int number, char (&text)[kPluginTextSize]);

// The list line: the file name, "：" and the file patterns the plug-in reads, each after "　", as many
// as fit into 259 bytes (no pattern is added once the line plus 10 bytes would pass 260).
std::string PluginDisplayLine(HMODULE plugin, const char* fileName);

// The information box text: the description line, then "拡張子 <pattern>：<type>" per file type, as many
// as fit into kPluginInformationLimit bytes.
std::string PluginInformation(HMODULE plugin);

// ConfigurationDlg of the plug-in with mode 0 (About) or 1 (settings); false when the plug-in has no
// such function or answers -1 (the mode is not supported).
bool OpenPluginDialog(HMODULE plugin, HWND owner, int mode);
