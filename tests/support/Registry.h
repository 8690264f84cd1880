// Registry values as a test sees them: existence, type and the stored bytes.
#pragma once
#include <windows.h>

#include <ostream>
#include <string>

struct RegValue {
    bool exists = false;
    DWORD type = REG_NONE;
    std::string data;  // the stored bytes, a text with its terminating zero
    bool operator==(const RegValue& o) const { return exists == o.exists && type == o.type && data == o.data; }
};
void PrintTo(const RegValue& value, std::ostream* os);

RegValue Missing();
RegValue Dword(DWORD value);
RegValue Sz(const std::string& text);  // REG_SZ including its terminating zero
RegValue Binary(const std::string& bytes);

RegValue ReadValue(HKEY root, const char* path, const char* name);  // name null: the default value
bool KeyExists(HKEY root, const char* path);
void StoreValue(HKEY root, const char* path, const char* name, const RegValue& value);  // creates the key
void DeleteTree(HKEY root, const char* path);

// Takes the rights to a key away, as an administrator does for a limited user, and gives them back
// when it goes out of scope (through the handle it keeps: the key itself may no longer be openable).
// allowed: the rights everyone keeps (0: none at all; KEY_SET_VALUE: writable but not readable).
class CDeniedKey {
public:
    CDeniedKey(HKEY root, const char* path, REGSAM allowed = 0);
    ~CDeniedKey();
    CDeniedKey(const CDeniedKey&) = delete;
    CDeniedKey& operator=(const CDeniedKey&) = delete;

private:
    HKEY m_key = nullptr;
};
