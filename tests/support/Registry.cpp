// Registry helpers for tests; they use the system directly, never the code under test.
#include "support/Registry.h"

#include <shlwapi.h>

#include <iomanip>

#include "support/BoxResponder.h"

RegValue Missing() { return {}; }
// The DWORD is stored as its 4 bytes in memory order, the same way ReadValue returns it, so the
// two compare equal.
RegValue Dword(DWORD value) { return {true, REG_DWORD, std::string(reinterpret_cast<char*>(&value), 4)}; }
// The zero is appended because ReadValue returns REG_SZ data with its terminator.
RegValue Sz(const std::string& text) { return {true, REG_SZ, text + '\0'}; }
RegValue Binary(const std::string& bytes) { return {true, REG_BINARY, bytes}; }

// A DWORD prints as a number only when it is exactly 4 bytes. REG_SZ shows the text up to its
// first zero together with the full byte count, which makes a missing or extra terminator visible.
// Anything else prints as hex bytes.
void PrintTo(const RegValue& value, std::ostream* os) {
    if (!value.exists) {
        *os << "(missing)";
        return;
    }
    if (value.type == REG_DWORD && value.data.size() == 4) {
        DWORD d;
        memcpy(&d, value.data.data(), 4);
        *os << "REG_DWORD " << d;
    } else if (value.type == REG_SZ) {
        *os << "REG_SZ \"" << Utf8(value.data.substr(0, value.data.find('\0'))) << "\" (" << value.data.size()
            << " bytes)";
    } else {
        *os << "type " << value.type << " hex";
        for (unsigned char c : value.data) *os << ' ' << std::hex << std::setw(2) << std::setfill('0') << int(c);
    }
}

RegValue ReadValue(HKEY root, const char* path, const char* name) {
    HKEY key;
    RegValue value;
    if (RegOpenKeyExA(root, path, 0, KEY_QUERY_VALUE, &key) != ERROR_SUCCESS) return value;
    DWORD size = 0;
    // The first query gets the type and size, and the second gets the bytes. The second resize
    // keeps only the size that query reports. A missing key or value leaves exists false.
    if (RegQueryValueExA(key, name, nullptr, &value.type, nullptr, &size) == ERROR_SUCCESS) {
        value.exists = true;
        value.data.resize(size);
        RegQueryValueExA(key, name, nullptr, &value.type, reinterpret_cast<BYTE*>(&value.data[0]), &size);
        value.data.resize(size);
    }
    RegCloseKey(key);
    return value;
}

bool KeyExists(HKEY root, const char* path) {
    HKEY key;
    if (RegOpenKeyExA(root, path, 0, KEY_QUERY_VALUE, &key) != ERROR_SUCCESS) return false;
    RegCloseKey(key);
    return true;
}

void StoreValue(HKEY root, const char* path, const char* name, const RegValue& value) {
    HKEY key;
    // Creates the key and any missing parents. When that fails, nothing is stored and nothing is
    // reported.
    if (RegCreateKeyExA(root, path, 0, nullptr, 0, KEY_SET_VALUE, nullptr, &key, nullptr) != ERROR_SUCCESS) return;
    RegSetValueExA(key, name, 0, value.type, reinterpret_cast<const BYTE*>(value.data.data()),
                   static_cast<DWORD>(value.data.size()));
    RegCloseKey(key);
}

// Removes the key together with all its subkeys and values.
void DeleteTree(HKEY root, const char* path) { SHDeleteKeyA(root, path); }

namespace {
// A present but null DACL grants everyone full access, while an empty ACL grants no one anything.
void SetDacl(HKEY key, PACL dacl) {
    SECURITY_DESCRIPTOR descriptor;
    InitializeSecurityDescriptor(&descriptor, SECURITY_DESCRIPTOR_REVISION);
    SetSecurityDescriptorDacl(&descriptor, TRUE, dacl, FALSE);
    RegSetKeySecurity(key, DACL_SECURITY_INFORMATION, &descriptor);
}
}  // namespace

CDeniedKey::CDeniedKey(HKEY root, const char* path, REGSAM allowed) {
    // The key is opened with all access before its rights go, and the handle is kept so the
    // destructor can still restore them. The ACL buffer is DWORD-aligned as an ACL needs. With
    // allowed 0 the ACL stays empty; otherwise it holds one allow entry for Everyone.
    if (RegCreateKeyExA(root, path, 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &m_key, nullptr) != ERROR_SUCCESS) return;
    alignas(DWORD) BYTE buffer[256];
    ACL* acl = reinterpret_cast<ACL*>(buffer);
    InitializeAcl(acl, sizeof buffer, ACL_REVISION);
    if (allowed != 0) {
        SID_IDENTIFIER_AUTHORITY world = SECURITY_WORLD_SID_AUTHORITY;
        PSID everyone = nullptr;
        if (AllocateAndInitializeSid(&world, 1, SECURITY_WORLD_RID, 0, 0, 0, 0, 0, 0, 0, &everyone)) {
            AddAccessAllowedAce(acl, ACL_REVISION, allowed, everyone);
            FreeSid(everyone);
        }
    }
    SetDacl(m_key, acl);
}

CDeniedKey::~CDeniedKey() {
    if (m_key == nullptr) return;
    SetDacl(m_key, nullptr);  // no DACL: everyone may do everything again
    RegCloseKey(m_key);
}
