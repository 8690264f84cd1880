// The floor of "CVNSetup.exe notexist": the least a program can do for the same result. It reads the
// history file with one read, asks for each entry's attributes once (a computer of the network is kept
// without asking, as the mode keeps it), and writes the kept entries back with one write. No registry, no
// list object: whatever the mode needs beyond this is the cost of its own logic. With "ask" it first asks
// the mode's question in the same box, as the mode must; without, it is the bare work.
//   NotExistFloor [ask] <history file>
#include <windows.h>

namespace {

bool IsFolder(const char* path) {
    DWORD attributes = GetFileAttributesA(path);
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
}

int Run(const char* path) {
    HANDLE file = CreateFileA(path, GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
    if (file == INVALID_HANDLE_VALUE) return 2;
    DWORD size = GetFileSize(file, nullptr);
    HANDLE heap = GetProcessHeap();
    char* text = static_cast<char*>(HeapAlloc(heap, 0, size + 1));
    char* kept = static_cast<char*>(HeapAlloc(heap, 0, 2 * size + 2));  // room for a CR on every line
    DWORD read = 0;
    bool ok = text != nullptr && kept != nullptr && ReadFile(file, text, size, &read, nullptr) && read == size;
    CloseHandle(file);
    if (!ok) return 2;
    text[size] = '\n';
    DWORD keptSize = 0;
    for (char* line = text; line < text + size;) {
        char* end = line;
        while (*end != '\n') ++end;
        char* next = end + 1;
        if (end > line && end[-1] == '\r') --end;
        *end = '\0';
        if ((line[0] == '\\' && line[1] == '\\') || IsFolder(line)) {
            DWORD length = static_cast<DWORD>(end - line);
            CopyMemory(kept + keptSize, line, length);
            keptSize += length;
            kept[keptSize++] = '\r';
            kept[keptSize++] = '\n';
        }
        line = next;
    }
    file = CreateFileA(path, GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) return 3;
    DWORD written = 0;
    ok = WriteFile(file, kept, keptSize, &written, nullptr) && written == keptSize;
    return CloseHandle(file) && ok ? 0 : 3;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc == 3 && lstrcmpA(argv[1], "ask") == 0) {
        if (MessageBoxA(nullptr, "本当に削除していいですか", "存在しないフォルダの履歴からの削除", MB_YESNO | MB_ICONQUESTION) != IDYES)
            return 0;
        return Run(argv[2]);
    }
    return argc == 2 ? Run(argv[1]) : 1;
}
