// Growable string list and its list-file form.
#include "common/StrList.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {
constexpr int kStrListStep = 100;
}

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

bool CStrList::LoadFromFile(const char* path) {
    Clear();
    FILE* file = std::fopen(path, "rb");
    if (file == nullptr) return false;
    // Read in blocks: a call per byte took longer than every other step of loading a long history.
    // Lines of any length are kept whole, and a last line without a line end is not lost.
    char block[16384];
    std::string line;  // the part of a line that an earlier block ended in
    size_t got;
    while ((got = std::fread(block, 1, sizeof block, file)) > 0) {
        const char* at = block;
        const char* end = block + got;
        while (const char* newline = static_cast<const char*>(std::memchr(at, '\n', end - at))) {
            line.append(at, newline);
            if (!line.empty() && line.back() == '\r') line.pop_back();
            AddCopy(line.data(), line.size());
            line.clear();
            at = newline + 1;
        }
        line.append(at, end);
    }
    if (!line.empty()) {
        if (line.back() == '\r') line.pop_back();
        AddCopy(line.data(), line.size());
    }
    std::fclose(file);
    return true;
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
