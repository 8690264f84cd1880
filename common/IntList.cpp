// Growable integer list.
#include "common/IntList.h"

#include <cstdlib>
#include <cstring>

#include "common/MessageBoxes.h"

namespace {
constexpr int kIntListStep = 30;
}

// The list starts with room for 30 entries. A size other than 4 is only reported; the list is
// built the same way.
CIntList::CIntList(int elementSize) {
    if (elementSize != 4) ErrorBox("CIntList Size Error");
    m_capacity = kIntListStep;
    m_items = static_cast<intptr_t*>(std::malloc(sizeof(intptr_t) * m_capacity));
}

CIntList::~CIntList() {
    Clear();
    std::free(m_items);
}

// Grows 30 entries at a time, so the 31st Add makes room for 60. When realloc fails, the old
// storage and count stay and -1 is returned.
int CIntList::Add(intptr_t value) {
    if (m_count == m_capacity) {
        int capacity = m_capacity + kIntListStep;
        void* grown = std::realloc(m_items, sizeof(intptr_t) * capacity);
        if (grown == nullptr) return -1;
        m_items = static_cast<intptr_t*>(grown);
        m_capacity = capacity;
    }
    m_items[m_count] = value;
    return m_count++;
}

void CIntList::Clear() { m_count = 0; }
