// Growable string list and its list-file form.
#include "common/StrList.h"

#include <cstdlib>
#include <cstring>
#include <new>
#include <string>

#include "common/Handles.h"
#include "common/Text.h"

namespace {
constexpr int kStrListStep = 100;
constexpr DWORD kFileChunk = 64 * 1024;
// Far beyond any history or favourites list; a larger file is not a list of this program's.
constexpr DWORD kLargestListFile = 256 * 1024 * 1024;

bool InOrder(const char* a, const char* b) { return lstrcmpA(a, b) <= 0; }

// Stable: of two texts that compare equal, the one that came first stays first. scratch holds count / 2.
void MergeSort(char** texts, char** scratch, int count) {
    if (count < 2) return;
    int half = count / 2;
    MergeSort(texts, scratch, half);
    MergeSort(texts + half, scratch, count - half);
    if (InOrder(texts[half - 1], texts[half])) return;  // the halves are in order already
    std::memcpy(scratch, texts, sizeof(char*) * half);
    int left = 0, right = half, out = 0;
    while (left < half && right < count) texts[out++] = InOrder(scratch[left], texts[right]) ? scratch[left++] : texts[right++];
    while (left < half) texts[out++] = scratch[left++];
}

void InsertionSort(char** texts, int count) {
    for (int i = 1; i < count; ++i) {
        char* text = texts[i];
        int j = i;
        for (; j > 0 && !InOrder(texts[j - 1], text); --j) texts[j] = texts[j - 1];
        texts[j] = text;
    }
}

// UTF-8, UTF-16 little- and big-endian: a file of another encoding than code page 932.
bool StartsWithByteOrderMark(const char* bytes, DWORD size) {
    for (const char* mark : {"\xEF\xBB\xBF", "\xFF\xFE", "\xFE\xFF"}) {
        size_t length = std::strlen(mark);
        if (size >= length && std::memcmp(bytes, mark, length) == 0) return true;
    }
    return false;
}

bool WriteAll(HANDLE file, const std::string& bytes) {
    DWORD written = 0;
    return WriteFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr) && written == bytes.size();
}

// "~cvnXXXX.tmp" in the folder of path; false when it would not fit.
bool NameBeside(const char* path, DWORD number, char (&name)[MAX_PATH]) {
    int separator = LastPosOfChar(path, '\\');
    return FormatInto(name, sizeof name, "%.*s~cvn%04lX.tmp", separator + 1, path, number & 0xFFFF);
}

// A new file beside path, open for writing, that no other program uses; null when none can be made.
UniqueHandle CreateNewFileBeside(const char* path, char (&name)[MAX_PATH]) {
    DWORD seed = GetTickCount() ^ GetCurrentProcessId();
    for (DWORD attempt = 0; attempt < 100; ++attempt) {
        if (!NameBeside(path, seed + attempt, name)) break;
        UniqueHandle file(CreateFileA(name, GENERIC_WRITE, 0, nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr));
        if (file) return file;
        DWORD error = GetLastError();
        if (error != ERROR_FILE_EXISTS && error != ERROR_ALREADY_EXISTS) break;
    }
    return UniqueHandle();
}

// Windows 95, 98 and Me have no MoveFileEx: their MoveFile never replaces a file.
bool IsWindows9x() { return (GetVersion() & 0x80000000) != 0; }

// Puts the complete new file in the place of path. On 95, 98 and Me the old file first steps aside
// under a name of its own and comes back if the new one cannot take its place, so that no failure
// between the two moves leaves the user without either.
bool PutInPlace(const char* newFile, const char* path, bool replacing) {
    if (!IsWindows9x()) return MoveFileExA(newFile, path, MOVEFILE_REPLACE_EXISTING) != FALSE;
    if (!replacing) return MoveFileA(newFile, path) != FALSE;
    DWORD seed = GetTickCount() ^ GetCurrentProcessId();
    char aside[MAX_PATH];
    bool stepped = false;
    for (DWORD attempt = 1; attempt <= 100 && !stepped; ++attempt) {
        if (!NameBeside(path, seed + 0x8000 + attempt, aside)) return false;
        stepped = MoveFileA(path, aside) != FALSE;
        DWORD error = GetLastError();
        if (!stepped && error != ERROR_ALREADY_EXISTS && error != ERROR_FILE_EXISTS) return false;
    }
    if (!stepped) return false;
    if (!MoveFileA(newFile, path)) {
        MoveFileA(aside, path);
        return false;
    }
    DeleteFileA(aside);
    return true;
}

}  // namespace

CStrList::CStrList() {
    m_capacity = kStrListStep;
    m_texts = static_cast<char**>(std::calloc(m_capacity, sizeof(char*)));
    m_tags = static_cast<DWORD*>(std::calloc(m_capacity, sizeof(DWORD)));
}

CStrList::~CStrList() {
    Clear();
    std::free(m_texts);
    std::free(m_tags);
}

bool CStrList::Grow(int entries) {
    int capacity = m_capacity;
    while (capacity < entries) capacity += kStrListStep;  // the same steps as one entry at a time
    if (capacity == m_capacity) return true;
    void* texts = std::realloc(m_texts, sizeof(char*) * capacity);
    if (texts == nullptr) return false;
    m_texts = static_cast<char**>(texts);
    void* tags = std::realloc(m_tags, sizeof(DWORD) * capacity);
    if (tags == nullptr) return false;
    m_tags = static_cast<DWORD*>(tags);
    m_capacity = capacity;
    return true;
}

int CStrList::AddCopy(const char* text, size_t length) {
    if (m_count == m_capacity && !Grow(m_count + 1)) return -1;
    char* copy = static_cast<char*>(std::malloc(length + 1));
    if (copy == nullptr) return -1;
    std::memcpy(copy, text, length);
    copy[length] = '\0';
    m_texts[m_count] = copy;
    m_tags[m_count] = 0;
    return m_count++;
}

int CStrList::Add(const char* text) { return AddCopy(text, std::strlen(text)); }

int CStrList::AddWithTag(const char* text, DWORD tag) {
    int index = Add(text);
    if (index >= 0) m_tags[index] = tag;
    return index;
}

int CStrList::Find(const char* text) const {
    for (int i = m_count - 1; i >= 0; --i) {
        if (lstrcmpA(m_texts[i], text) == 0) return i;
    }
    return -1;
}

bool CStrList::SetText(int index, const char* text) {
    if (index < 0 || index >= m_count) return false;
    size_t length = std::strlen(text);
    char* copy = static_cast<char*>(std::malloc(length + 1));
    if (copy == nullptr) return false;
    std::memcpy(copy, text, length + 1);
    std::free(m_texts[index]);
    m_texts[index] = copy;
    return true;
}

void CStrList::Sort() {
    if (m_count < 2) return;
    char** scratch = static_cast<char**>(std::malloc(sizeof(char*) * (m_count / 2)));
    if (scratch == nullptr) {
        InsertionSort(m_texts, m_count);  // no room for a second array: slower, same order
        return;
    }
    MergeSort(m_texts, scratch, m_count);
    std::free(scratch);
}

bool CStrList::RemoveAt(int index) {
    if (index < 0 || index >= m_count) return false;
    std::free(m_texts[index]);
    for (int i = index; i + 1 < m_count; ++i) {
        m_texts[i] = m_texts[i + 1];
        m_tags[i] = m_tags[i + 1];
    }
    --m_count;
    return true;
}

void CStrList::Clear() {
    while (m_count > 0) {
        --m_count;
        std::free(m_texts[m_count]);
        m_texts[m_count] = nullptr;
    }
}

CStrList::LoadResult CStrList::LoadFromFile(const char* path) {
    Clear();
    // Others may have the file open, also for writing, as the C library's fopen allows.
    UniqueHandle file(CreateFileA(path, GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING,
                                  FILE_FLAG_SEQUENTIAL_SCAN, nullptr));
    if (!file) return LoadResult::kNotRead;
    // The whole file in one read, and room for all its lines made at once: reading in pieces, or the
    // arrays grown and copied a hundred entries at a time, cost a long history more than its reading.
    DWORD high = 0;
    DWORD size = GetFileSize(file.Get(), &high);
    if (size == INVALID_FILE_SIZE && GetLastError() != NO_ERROR) return LoadResult::kNotRead;
    if (high != 0 || size > kLargestListFile) return LoadResult::kNotRead;
    char* bytes = static_cast<char*>(std::malloc(size + 1));
    if (bytes == nullptr) return LoadResult::kNotRead;
    DWORD read = 0;
    bool whole = ReadFile(file.Get(), bytes, size, &read, nullptr) && read == size;
    LoadResult result = !whole ? LoadResult::kNotRead : AddLines(bytes, size);
    std::free(bytes);
    return result == LoadResult::kLoaded ? result : Failed(result);
}

// Lines of any length are kept whole. A CR ends a line by itself; an LF right after it is part of that
// line end, not an empty line. A last line needs no end.
CStrList::LoadResult CStrList::AddLines(const char* bytes, DWORD size) {
    if (StartsWithByteOrderMark(bytes, size) || std::memchr(bytes, '\0', size) != nullptr) return LoadResult::kNotText;
    const char* end = bytes + size;
    int lines = 0;
    for (const char* at = bytes; at < end; ++lines) {
        while (at < end && *at != '\r' && *at != '\n') ++at;
        if (at < end && *at++ == '\r' && at < end && *at == '\n') ++at;
    }
    if (!Grow(lines)) return LoadResult::kNotRead;
    for (const char* line = bytes; line < end;) {
        const char* at = line;
        while (at < end && *at != '\r' && *at != '\n') ++at;
        if (AddCopy(line, at - line) < 0) return LoadResult::kNotRead;
        if (at < end && *at++ == '\r' && at < end && *at == '\n') ++at;
        line = at;
    }
    return LoadResult::kLoaded;
}

CStrList::LoadResult CStrList::Failed(LoadResult result) {
    Clear();
    return result;
}

bool CStrList::SaveToFile(const char* path) const {
    DWORD attributes = GetFileAttributesA(path);
    bool exists = attributes != INVALID_FILE_ATTRIBUTES;
    // What cannot be replaced is refused before anything is written.
    if (exists && (attributes & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_READONLY)) != 0) return false;
    if (!exists && GetLastError() != ERROR_FILE_NOT_FOUND) return false;
    char temp[MAX_PATH];
    UniqueHandle file = CreateNewFileBeside(path, temp);
    if (!file) return false;
    bool written = WriteLines(file.Get()) && FlushFileBuffers(file.Get());
    written = CloseHandle(file.Release()) && written;
    if (written && exists) SetFileAttributesA(temp, attributes);  // hidden stays hidden
    if (written && PutInPlace(temp, path, exists)) return true;
    DeleteFileA(temp);
    return false;
}

bool CStrList::WriteLines(HANDLE file) const {
    std::string chunk;
    chunk.reserve(kFileChunk + 2 * MAX_PATH);
    for (int i = 0; i < m_count; ++i) {
        chunk.append(m_texts[i]).append("\r\n");
        if (chunk.size() >= kFileChunk || i + 1 == m_count) {
            if (!WriteAll(file, chunk)) return false;
            chunk.clear();
        }
    }
    return true;
}
