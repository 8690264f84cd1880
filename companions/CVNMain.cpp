// CVNMain: the Corvane menu window. Started by the context-menu extension with the folder the user
// clicked, it shows that folder and its subfolders; started without a folder it shows the drives.
#include <windows.h>

#include <cstdio>
#include <cstring>
#include <string>

namespace {

const char kWindowClass[] = "CVNMainWindow";
const char kTitle[] = "CVNMain";
const char kDriveListText[] = "ドライブ一覧";
const int kIdPath = 100;
const int kIdList = 101;

HFONT g_font = nullptr;

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

// Last path component of s[0, end), found by characters: in code page 932 the second byte of a
// character such as 表 is 0x5C, which is not a folder separator.
std::string BaseName(const std::string& s) {
    size_t start = 0;
    for (const char* p = s.c_str(); *p; p = CharNextA(p))
        if (*p == '\\' || *p == '/' || *p == ':') start = (size_t)(p - s.c_str()) + 1;
    return s.substr(start);
}

bool SameText(const std::string& a, const std::string& b) {
    return CompareStringA(LOCALE_INVARIANT, NORM_IGNORECASE, a.c_str(), (int)a.size(), b.c_str(), (int)b.size()) ==
           CSTR_EQUAL;
}

// Does this token name our own program (with or without directory, with or without ".exe")?
bool NamesThisProgram(const std::string& token) {
    char self[MAX_PATH];
    DWORD len = GetModuleFileNameA(nullptr, self, sizeof self);
    std::string own = (len > 0 && len < sizeof self) ? BaseName(self) : std::string("CVNMain.exe");
    std::string ownStem = own;
    if (ownStem.size() > 4 && SameText(ownStem.substr(ownStem.size() - 4), ".exe")) ownStem.resize(ownStem.size() - 4);
    std::string name = BaseName(token);
    return SameText(name, own) || SameText(name, ownStem);
}

// The shell hands us `"C:\dir\CVNMain.exe" C:\some folder 表`: the folder is not quoted and may hold
// blanks, so everything after the program name is the folder. Some callers quote it, some pass only the
// folder; both are accepted.
std::string FolderFromCommandLine(const char* cmd) {
    std::string line = cmd ? cmd : "";
    std::string tail = line;
    if (!line.empty() && line[0] == '"') {
        size_t close = line.find('"', 1);
        if (close != std::string::npos && NamesThisProgram(line.substr(1, close - 1))) tail = line.substr(close + 1);
    } else {
        // An unquoted program path may itself hold blanks ("C:\Program Files\...\CVNMain.exe C:\x"),
        // so try each blank as the end of the program name. Blanks are never trail bytes in 932.
        for (size_t i = 0; i <= line.size(); ++i) {
            if (i < line.size() && !IsBlank(line[i])) continue;
            if (i > 0 && NamesThisProgram(line.substr(0, i))) {
                tail = line.substr(i);
                break;
            }
        }
    }
    size_t first = 0;
    while (first < tail.size() && IsBlank(tail[first])) ++first;
    size_t last = tail.size();
    while (last > first && (IsBlank(tail[last - 1]) || tail[last - 1] == '\r' || tail[last - 1] == '\n')) --last;
    std::string folder = tail.substr(first, last - first);
    if (folder.size() >= 2 && folder.front() == '"' && folder.back() == '"')
        folder = folder.substr(1, folder.size() - 2);
    return folder;
}

// True when the path already ends in a separator ("C:\"), judged by characters, not bytes.
bool EndsWithSeparator(const std::string& s) {
    bool sep = false;
    for (const char* p = s.c_str(); *p; p = CharNextA(p)) sep = (*p == '\\' || *p == '/');
    return sep;
}

void FillFolders(HWND list, const std::string& folder) {
    std::string pattern = folder;
    if (!EndsWithSeparator(pattern)) pattern += '\\';
    pattern += '*';
    WIN32_FIND_DATAA fd;
    HANDLE find = FindFirstFileA(pattern.c_str(), &fd);
    if (find == INVALID_HANDLE_VALUE) {
        SendMessageA(list, LB_ADDSTRING, 0, (LPARAM) "(フォルダーを開けません)");
        return;
    }
    int added = 0;
    do {
        if (!(fd.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)) continue;
        if (strcmp(fd.cFileName, ".") == 0 || strcmp(fd.cFileName, "..") == 0) continue;
        SendMessageA(list, LB_ADDSTRING, 0, (LPARAM)fd.cFileName);
        ++added;
    } while (FindNextFileA(find, &fd));
    FindClose(find);
    if (added == 0) SendMessageA(list, LB_ADDSTRING, 0, (LPARAM) "(サブフォルダーはありません)");
}

void FillDrives(HWND list) {
    char drives[512];
    DWORD len = GetLogicalDriveStringsA(sizeof drives, drives);
    if (len == 0 || len >= sizeof drives) return;
    for (const char* d = drives; *d; d += strlen(d) + 1) SendMessageA(list, LB_ADDSTRING, 0, (LPARAM)d);
}

void Layout(HWND hwnd) {
    RECT rc;
    GetClientRect(hwnd, &rc);
    const int margin = 8, textHeight = 22;
    MoveWindow(GetDlgItem(hwnd, kIdPath), margin, margin, rc.right - 2 * margin, textHeight, TRUE);
    int top = margin + textHeight + 4;
    int height = rc.bottom - top - margin;
    MoveWindow(GetDlgItem(hwnd, kIdList), margin, top, rc.right - 2 * margin, height > 0 ? height : 0, TRUE);
}

LRESULT CALLBACK WndProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
    switch (msg) {
    case WM_CREATE: {
        const std::string* folder = (const std::string*)((CREATESTRUCTA*)lp)->lpCreateParams;
        HINSTANCE inst = ((CREATESTRUCTA*)lp)->hInstance;
        const char* text = folder->empty() ? kDriveListText : folder->c_str();
        HWND label = CreateWindowExA(0, "STATIC", text, WS_CHILD | WS_VISIBLE | SS_LEFT | SS_NOPREFIX, 0, 0, 0, 0, hwnd,
                                     (HMENU)(INT_PTR)kIdPath, inst, nullptr);
        HWND list = CreateWindowExA(WS_EX_CLIENTEDGE, "LISTBOX", nullptr,
                                    WS_CHILD | WS_VISIBLE | WS_VSCROLL | LBS_SORT | LBS_NOINTEGRALHEIGHT, 0, 0, 0, 0,
                                    hwnd, (HMENU)(INT_PTR)kIdList, inst, nullptr);
        if (!label || !list) return -1;
        SendMessageA(label, WM_SETFONT, (WPARAM)g_font, FALSE);
        SendMessageA(list, WM_SETFONT, (WPARAM)g_font, FALSE);
        if (folder->empty())
            FillDrives(list);
        else
            FillFolders(list, *folder);
        Layout(hwnd);
        return 0;
    }
    case WM_SIZE: Layout(hwnd); return 0;
    case WM_DESTROY: PostQuitMessage(0); return 0;
    }
    return DefWindowProcA(hwnd, msg, wp, lp);
}

// The dialog font of the system follows the user's language, so Japanese names show properly.
HFONT MakeUiFont() {
    NONCLIENTMETRICSA ncm;
    memset(&ncm, 0, sizeof ncm);
    ncm.cbSize = sizeof ncm;
    if (SystemParametersInfoA(SPI_GETNONCLIENTMETRICS, sizeof ncm, &ncm, 0)) {
        HFONT f = CreateFontIndirectA(&ncm.lfMessageFont);
        if (f) return f;
    }
    return (HFONT)GetStockObject(DEFAULT_GUI_FONT);
}

}  // namespace

int WINAPI WinMain(HINSTANCE inst, HINSTANCE, LPSTR, int show) {
    std::string folder = FolderFromCommandLine(GetCommandLineA());
    g_font = MakeUiFont();

    WNDCLASSA wc;
    memset(&wc, 0, sizeof wc);
    wc.lpfnWndProc = WndProc;
    wc.hInstance = inst;
    wc.hIcon = LoadIconA(nullptr, (LPCSTR)IDI_APPLICATION);
    wc.hCursor = LoadCursorA(nullptr, (LPCSTR)IDC_ARROW);
    wc.hbrBackground = (HBRUSH)(COLOR_BTNFACE + 1);
    wc.lpszClassName = kWindowClass;
    if (!RegisterClassA(&wc)) return 1;

    HWND hwnd = CreateWindowExA(0, kWindowClass, kTitle, WS_OVERLAPPEDWINDOW, CW_USEDEFAULT, CW_USEDEFAULT, 480, 360,
                                nullptr, nullptr, inst, &folder);
    if (!hwnd) return 1;
    ShowWindow(hwnd, show);
    UpdateWindow(hwnd);

    MSG m;
    while (GetMessageA(&m, nullptr, 0, 0) > 0) {
        TranslateMessage(&m);
        DispatchMessageA(&m);
    }
    if (g_font && g_font != (HFONT)GetStockObject(DEFAULT_GUI_FONT)) DeleteObject(g_font);
    return (int)m.wParam;
}
