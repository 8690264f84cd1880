// Small owning holders for handles that must be released exactly once, on every path.
#pragma once
#include <windows.h>

#include <utility>

// Owns one value and passes it to Closer::Close exactly once: on Reset, on move-assignment or on
// destruction. Closer also names a second empty value besides T(), so a holder of a HANDLE treats
// both null and INVALID_HANDLE_VALUE as holding nothing.
template <typename T, typename Closer>
class CUnique {
public:
    CUnique() = default;
    explicit CUnique(T value) : m_value(value) {}
    ~CUnique() { Reset(); }
    CUnique(const CUnique&) = delete;
    CUnique& operator=(const CUnique&) = delete;
    // The source is left at T(), so its destructor closes nothing.
    CUnique(CUnique&& other) noexcept : m_value(std::exchange(other.m_value, T())) {}
    CUnique& operator=(CUnique&& other) noexcept {
        if (this != &other) {
            // Whatever this holder owned is closed before it takes the other's value.
            Reset();
            m_value = std::exchange(other.m_value, T());
        }
        return *this;
    }
    T Get() const { return m_value; }
    explicit operator bool() const { return m_value != T() && m_value != Closer::Invalid(); }
    T Release() { return std::exchange(m_value, T()); }  // the caller closes it now
    // Close runs only for a value that tests true, so neither null nor the invalid value is ever
    // passed to it.
    void Reset(T value = T()) {
        if (*this) Closer::Close(m_value);
        m_value = value;
    }

private:
    T m_value = T();
};

struct HandleCloser {
    static HANDLE Invalid() { return INVALID_HANDLE_VALUE; }
    static void Close(HANDLE h) { CloseHandle(h); }
};
struct FontCloser {
    // Invalid equals T() here, so a font holder has only one empty value.
    static HFONT Invalid() { return nullptr; }
    static void Close(HFONT f) { DeleteObject(f); }
};

using UniqueHandle = CUnique<HANDLE, HandleCloser>;
using UniqueFont = CUnique<HFONT, FontCloser>;

// A COM interface pointer released once when it goes out of scope.
template <typename I>
class CComPtr {
public:
    CComPtr() = default;
    ~CComPtr() {
        if (m_p) m_p->Release();
    }
    CComPtr(const CComPtr&) = delete;
    CComPtr& operator=(const CComPtr&) = delete;
    I* Get() const { return m_p; }
    I* operator->() const { return m_p; }
    // Meant for calls that fill in an interface pointer; use it only on an empty holder, because
    // the pointer already held is overwritten without Release.
    void** Out() { return reinterpret_cast<void**>(&m_p); }
    explicit operator bool() const { return m_p != nullptr; }

private:
    I* m_p = nullptr;
};
