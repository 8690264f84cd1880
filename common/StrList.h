// CStrList: a growable list of owned code page 932 texts, each with an optional 32-bit tag, that can be
// loaded from and saved to a text file of one entry per line (CR LF).
#pragma once
#include <windows.h>

class CStrList {
public:
    CStrList();
    virtual ~CStrList();
    CStrList(const CStrList&) = delete;
    CStrList& operator=(const CStrList&) = delete;

    int Add(const char* text);  // the new entry's index; its tag is 0
    int AddWithTag(const char* text, DWORD tag);
    int Find(const char* text) const;  // the last equal entry (lstrcmpA), or -1
    // Ascending under lstrcmpA, in n log n comparisons; texts that compare equal keep their order.
    // Moves texts only, never tags.
    void Sort();
    bool RemoveAt(int index);          // false for an index out of range
    void Clear();                      // keeps capacity and arrays

    enum class LoadResult {
        kLoaded,
        kNotRead,  // the file could not be opened or read to its end, or a line could not be kept
        kNotText,  // NUL bytes or a byte-order mark: another encoding, whose lines would be garbled
    };
    // Clears, then reads every line, ended by CR LF, LF or a lone CR (a last line needs no end).
    // Anything but kLoaded leaves the list empty, so that a caller never writes back part of a file.
    LoadResult LoadFromFile(const char* path);
    // Writes every entry as a line ending in CR LF into a new file beside path, then puts it in the
    // place of the old one. False when any step fails: the old file is then left as it was, and the
    // new one removed.
    bool SaveToFile(const char* path) const;

    int Count() const { return m_count; }
    int Capacity() const { return m_capacity; }
    const char* Text(int index) const { return m_texts[index]; }
    DWORD Tag(int index) const { return m_tags[index]; }
    void SetTag(int index, DWORD tag) { m_tags[index] = tag; }
    bool SetText(int index, const char* text);  // false (the entry unchanged) for a bad index or no memory

private:
    bool Grow(int entries);  // room for at least entries, in steps of a hundred
    int AddCopy(const char* text, size_t length);
    LoadResult AddLines(const char* bytes, DWORD size);
    LoadResult Failed(LoadResult result);  // clears the list
    bool WriteLines(HANDLE file) const;

    int m_count = 0;
    char** m_texts = nullptr;
    DWORD* m_tags = nullptr;
    int m_capacity = 0;
};
