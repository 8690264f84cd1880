// CIntList: a growable list of pointer-sized integers (the settings window keeps its pages in one).
#pragma once
#include <cstdint>

class CIntList {
public:
    explicit CIntList(int elementSize = 4);  // only 4 is accepted; anything else is reported
    virtual ~CIntList();
    CIntList(const CIntList&) = delete;
    CIntList& operator=(const CIntList&) = delete;

    int Add(intptr_t value);  // the new entry's index
    void Clear();             // keeps the storage

    int Count() const { return m_count; }
    int Capacity() const { return m_capacity; }
    intptr_t Item(int index) const { return m_items[index]; }

private:
    int m_count = 0;
    intptr_t* m_items = nullptr;
    int m_capacity = 0;
};
