// Times the two modes that read the whole history, side by side on the same file: "notexist" from its
// start until it has ended (its question answered Yes at once), and "edit" from its start until its
// window is visible. Writes the history anew before every start, in the folder RecordDir names.
// Prints one line per start: "<round> <program index> <word> <milliseconds>".
// Usage: ListsTime <rounds> <lines> random|unlucky <folder for the lists> <CVNSetup.exe>...
// random: folders of random names, a tenth of them on other computers, some twice; unlucky: each
// folder once, in the order that costs a sort by halving gaps the most once the editor has read the
// file from its end (the first half and the second half of the sorted names interleaved).
#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "BenchProcess.h"

namespace {
const char kSettingsKey[] = "Software\\Velden\\Corvane";
const char kQuestionTitle[] = "存在しないフォルダの履歴からの削除";
const char kEditorTitle[] = "最近開いたフォルダとお気に入りフォルダの編集";
constexpr DWORD kGiveUpMs = 120000;

std::string History(int lines, bool unlucky) {
    std::srand(17);
    auto word = [] {
        std::string w;
        int length = 3 + std::rand() % 10;
        for (int i = 0; i < length; ++i) w += static_cast<char>((i == 0 ? 'A' : 'a') + std::rand() % 26);
        return w;
    };
    std::vector<std::string> folders;
    for (int i = 0; i < lines; ++i) {
        if (unlucky) {
            folders.push_back("C:\\" + word() + std::to_string(i));  // each once
            continue;
        }
        if (i > 0 && std::rand() % 20 == 0) {
            folders.push_back(folders[std::rand() % i]);  // opened again
            continue;
        }
        std::string folder = std::rand() % 10 == 0 ? "\\\\" + word() + "\\" + word() : "C:\\" + word();
        for (int depth = std::rand() % 4; depth > 0; --depth) folder += "\\" + word();
        folders.push_back(folder);
    }
    if (unlucky) {
        std::sort(folders.begin(), folders.end(), [](const std::string& a, const std::string& b) {
            return lstrcmpA(a.c_str(), b.c_str()) < 0;
        });
        std::vector<std::string> interleaved;
        size_t half = (folders.size() + 1) / 2;
        for (size_t i = 0; i < half; ++i) {
            if (half + i < folders.size()) interleaved.push_back(folders[half + i]);
            interleaved.push_back(folders[i]);
        }
        // The editor takes the file from its end (the folder opened last first) before it sorts.
        folders.assign(interleaved.rbegin(), interleaved.rend());
    }
    std::string bytes;
    for (const std::string& folder : folders) bytes += folder + "\r\n";
    return bytes;
}

bool WriteWhole(const std::string& path, const std::string& bytes) {
    HANDLE file = CreateFileA(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) return false;
    DWORD written = 0;
    bool ok = WriteFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr) && written == bytes.size();
    return CloseHandle(file) && ok;
}

double Milliseconds(const LARGE_INTEGER& start) {
    LARGE_INTEGER frequency, now;
    QueryPerformanceFrequency(&frequency);
    QueryPerformanceCounter(&now);
    return (now.QuadPart - start.QuadPart) * 1000.0 / frequency.QuadPart;
}

// "notexist": until the process has ended, its question answered Yes. "edit": until its window shows,
// which is then closed. Negative when it did not get there.
double TimeOne(const std::string& program, const char* word) {
    std::string line = "\"" + program + "\" " + word;
    STARTUPINFOA startup = {};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION process = {};
    LARGE_INTEGER start;
    QueryPerformanceCounter(&start);
    if (!CreateProcessA(nullptr, &line[0], nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup, &process)) {
        std::fprintf(stderr, "CreateProcess failed (%lu): %s\n", GetLastError(), line.c_str());
        return -1;
    }
    bool edit = lstrcmpA(word, "edit") == 0;
    bool answered = false;
    double elapsed = -1;
    for (;;) {
        HWND found = answered ? nullptr : FindShownWindow(process.dwProcessId, edit ? kEditorTitle : kQuestionTitle);
        if (found != nullptr && edit) {
            elapsed = Milliseconds(start);
            PostMessageA(found, WM_CLOSE, 0, 0);
            break;
        }
        if (found != nullptr) {
            PostMessageA(found, WM_COMMAND, MAKEWPARAM(IDYES, BN_CLICKED), 0);
            answered = true;
        }
        if (WaitForSingleObject(process.hProcess, 0) == WAIT_OBJECT_0) {
            if (answered) elapsed = Milliseconds(start);
            break;
        }
        if (Milliseconds(start) > kGiveUpMs) {
            std::fprintf(stderr, "gave up: %s\n", line.c_str());
            break;
        }
        Sleep(1);
    }
    EndTimedProcess(process, 20000, line.c_str());
    return elapsed;
}
}  // namespace

int main(int argc, char** argv) {
    if (argc < 6) {
        std::fprintf(stderr, "usage: ListsTime <rounds> <lines> random|unlucky <folder> <CVNSetup.exe>...\n");
        return 2;
    }
    int rounds = std::atoi(argv[1]);
    std::string history = History(std::atoi(argv[2]), lstrcmpA(argv[3], "unlucky") == 0);
    std::string folder = argv[4];
    CreateDirectoryA(folder.c_str(), nullptr);
    HKEY key;
    if (RegCreateKeyExA(HKEY_CURRENT_USER, kSettingsKey, 0, nullptr, 0, KEY_SET_VALUE, nullptr, &key, nullptr) != ERROR_SUCCESS)
        return 1;
    RegSetValueExA(key, "RecordDir", 0, REG_SZ, reinterpret_cast<const BYTE*>(folder.c_str()), folder.size() + 1);
    RegCloseKey(key);
    std::string recent = folder + "\\CVNRecent.lst";
    WriteWhole(folder + "\\CVNFavorites.lst", "");
    int failed = 0;
    for (int round = 0; round < rounds; ++round) {
        for (int program = 5; program < argc; ++program) {
            for (const char* word : {"notexist", "edit"}) {
                if (!WriteWhole(recent, history)) return 1;
                double ms = TimeOne(argv[program], word);
                if (ms < 0) ++failed;
                else std::printf("%d %d %s %.1f\n", round, program - 5, word, ms);
                std::fflush(stdout);
            }
        }
    }
    return failed == 0 ? 0 : 1;
}
