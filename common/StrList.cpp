// Growable string list and its list-file form.
#include "common/StrList.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <new>
#include <string>

#include "common/Handles.h"

namespace {
constexpr int kStrListStep = 100;
constexpr DWORD kFileChunk = 64 * 1024;

// UTF-8, UTF-16 little- and big-endian: a file of another encoding than code page 932.
bool StartsWithByteOrderMark(const char* bytes, DWORD size) {
    for (const char* mark : {"\xEF\xBB\xBF", "\xFF\xFE", "\xFE\xFF"}) {
        size_t length = std::strlen(mark);
        if (size >= length && std::memcmp(bytes, mark, length) == 0) return true;
    }
    return false;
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

bool CStrList::Grow() {
    int capacity = m_capacity + kStrListStep;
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
    if (m_count == m_capacity && !Grow()) return -1;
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
    // Diminishing-gap exchange sort; the last round, with gap 1, runs until a pass exchanges nothing.
    for (int n = m_count, gap = n / 2; n > 1; n = gap, gap = n / 2) {
        bool exchanged = true;
        while (exchanged) {
            exchanged = false;
            for (int i = 0; i + gap < m_count; ++i) {
                if (lstrcmpA(m_texts[i], m_texts[i + gap]) > 0) {
                    char* t = m_texts[i];
                    m_texts[i] = m_texts[i + gap];
                    m_texts[i + gap] = t;
                    exchanged = true;
                }
            }
        }
    }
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
    try {
        // Lines of any length are kept whole. A CR ends a line by itself; an LF right after it is part of
        // that line end, not an empty line.
        std::string chunk(kFileChunk, '\0'), line;
        bool pending = false;  // a line has begun that no line end has ended yet
        bool afterCr = false;
        for (bool first = true;; first = false) {
            DWORD read = 0;
            if (!ReadFile(file.Get(), &chunk[0], kFileChunk, &read, nullptr)) return Failed(LoadResult::kNotRead);
            if (read == 0) break;
            const char* bytes = chunk.data();
            if ((first && StartsWithByteOrderMark(bytes, read)) || std::memchr(bytes, '\0', read) != nullptr)
                return Failed(LoadResult::kNotText);
            for (DWORD at = 0; at < read;) {
                DWORD end = at;
                while (end < read && bytes[end] != '\r' && bytes[end] != '\n') ++end;
                if (end > at) {
                    line.append(bytes + at, end - at);
                    pending = true;
                    afterCr = false;
                }
                if (end == read) break;
                bool lf = bytes[end] == '\n';
                at = end + 1;
                if (lf && afterCr) {
                    afterCr = false;
                    continue;
                }
                afterCr = !lf;
                if (AddCopy(line.data(), line.size()) < 0) return Failed(LoadResult::kNotRead);
                line.clear();
                pending = false;
            }
        }
        if (pending && AddCopy(line.data(), line.size()) < 0) return Failed(LoadResult::kNotRead);
    } catch (const std::bad_alloc&) {
        return Failed(LoadResult::kNotRead);
    }
    return LoadResult::kLoaded;
}

CStrList::LoadResult CStrList::Failed(LoadResult result) {
    Clear();
    return result;
}

bool CStrList::SaveToFile(const char* path) const {
    FILE* file = std::fopen(path, "wb");
    if (file == nullptr) return false;
    bool ok = true;
    for (int i = 0; i < m_count && ok; ++i) {
        size_t length = std::strlen(m_texts[i]);
        ok = std::fwrite(m_texts[i], 1, length, file) == length && std::fwrite("\r\n", 1, 2, file) == 2;
    }
    return std::fclose(file) == 0 && ok;
}
