// Typed registry access.
#include "common/RegistryKey.h"

#include <cstring>
#include <vector>


// The open result is kept in either case, so OpenResult can tell why the key is closed. The handle
// stays null unless the call succeeded.
CRegistryKey::CRegistryKey(HKEY root, const char* path, REGSAM access, bool create) {
    HKEY handle = nullptr;
    LONG result;
    if (create) {
        result = RegCreateKeyExA(root, path, 0, nullptr, REG_OPTION_NON_VOLATILE, access, nullptr, &handle, nullptr);
    } else {
        result = RegOpenKeyExA(root, path, 0, access, &handle);
    }
    m_openResult = result;
    if (result == ERROR_SUCCESS) m_handle = handle;
}

// An adopted key reports ERROR_SUCCESS as its open result, even for a null handle; CreateSubkey
// sets its own reason afterwards.
CRegistryKey::CRegistryKey(HKEY adopted) : m_handle(adopted) {}

CRegistryKey::~CRegistryKey() { Close(); }

CRegistryKey::CRegistryKey(CRegistryKey&& other) noexcept
    : m_handle(other.m_handle),
      m_openResult(other.m_openResult),
      m_writeFailed(other.m_writeFailed),
      m_lastWriteFailed(other.m_lastWriteFailed) {
    // The source is left without a handle, so only this key flushes and closes it.
    other.m_handle = nullptr;
}

CRegistryKey& CRegistryKey::operator=(CRegistryKey&& other) noexcept {
    if (this != &other) {
        // The handle held before the move is flushed and closed first.
        Close();
        m_handle = other.m_handle;
        m_openResult = other.m_openResult;
        m_writeFailed = other.m_writeFailed;
        m_lastWriteFailed = other.m_lastWriteFailed;
        other.m_handle = nullptr;
    }
    return *this;
}

void CRegistryKey::Close() {
    if (m_handle == nullptr) return;
    // RegFlushKey writes the key's changes to disk before the handle is released.
    RegFlushKey(m_handle);
    RegCloseKey(m_handle);
    m_handle = nullptr;
}

CRegistryKey CRegistryKey::CreateSubkey(const char* name, REGSAM access) const {
    if (m_handle == nullptr) {
        CRegistryKey none(nullptr);
        // A subkey asked of a closed key is closed too, with ERROR_INVALID_HANDLE as its reason.
        none.m_openResult = ERROR_INVALID_HANDLE;
        return none;
    }
    return CRegistryKey(m_handle, name, access, true);
}

bool CRegistryKey::ReadFlag(const char* name, bool& flag) const {
    DWORD value = 0;
    if (!ReadNumber(name, value)) return false;
    // Only the lowest byte counts: 0x100 reads as off and 0x101 as on.
    flag = (value & 0xFF) != 0;
    return true;
}

bool CRegistryKey::ReadNumber(const char* name, DWORD& value) const {
    if (m_handle == nullptr) return false;
    DWORD type = 0;
    DWORD data = 0;
    DWORD size = sizeof data;
    if (RegQueryValueExA(m_handle, name, nullptr, &type, reinterpret_cast<BYTE*>(&data), &size) != ERROR_SUCCESS)
        return false;
    // A value of another type, or a REG_DWORD of another size, fails and leaves value as preset.
    if (type != REG_DWORD || size != sizeof data) return false;
    value = data;
    return true;
}

bool CRegistryKey::ReadText(const char* name, DWORD size, char* buffer) const {
    if (m_handle == nullptr || size == 0) return false;
    // Read into a buffer of our own first: a value of another type or length must leave the
    // caller's preset untouched, and the system writes whatever it finds before we see the type.
    std::vector<char> value(size);
    DWORD type = 0;
    DWORD got = size;
    if (RegQueryValueExA(m_handle, name, nullptr, &type, reinterpret_cast<BYTE*>(value.data()), &got) != ERROR_SUCCESS)
        return false;
    if (type != REG_SZ || got > size) return false;
    // A text stored without its terminating zero still has to end inside the buffer.
    if (got == 0 || value[got - 1] != '\0') {
        if (got >= size) return false;
        // For example, with size 8, "abc" stored without its zero comes back with got 3; value[3]
        // becomes zero and 4 bytes are copied. "abcdefgh" stored without its zero comes back with
        // got 8, leaves no room and fails.
        value[got] = '\0';
        ++got;
    }
    std::memcpy(buffer, value.data(), got);
    return true;
}

bool CRegistryKey::ReadBlock(const char* name, DWORD size, void* buffer) const {
    if (m_handle == nullptr) return false;
    DWORD type = 0;
    DWORD stored = 0;
    // The first query asks only for the type and size, so a block of another length fails before
    // any data is read.
    if (RegQueryValueExA(m_handle, name, nullptr, &type, nullptr, &stored) != ERROR_SUCCESS) return false;
    if (type != REG_BINARY || stored != size) return false;
    std::vector<BYTE> value(size);
    DWORD got = size;
    if (RegQueryValueExA(m_handle, name, nullptr, &type, value.data(), &got) != ERROR_SUCCESS) return false;
    // Type and size are checked again, because the value may have changed between the two queries.
    if (type != REG_BINARY || got != size) return false;
    std::memcpy(buffer, value.data(), size);
    return true;
}

bool CRegistryKey::Enumerate(DWORD index, char* name, DWORD nameSize, DWORD& type, BYTE* data, DWORD& dataSize) const {
    if (m_handle == nullptr) return false;
    DWORD nameLength = nameSize;
    // nameLength is in and out, and the length it returns is dropped. dataSize holds the room in
    // data on entry and the bytes stored on return.
    return RegEnumValueA(m_handle, index, name, &nameLength, nullptr, &type, data, &dataSize) == ERROR_SUCCESS;
}

bool CRegistryKey::ValueLimits(DWORD& longestName, DWORD& largestData) const {
    if (m_handle == nullptr) return false;
    return RegQueryInfoKeyA(m_handle, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, &longestName,
                            &largestData, nullptr, nullptr) == ERROR_SUCCESS;
}

bool CRegistryKey::WriteFlag(const char* name, bool flag) { return WriteNumber(name, flag ? 1 : 0); }

// m_writeFailed only ever turns on, while m_lastWriteFailed follows each call.
bool CRegistryKey::Written(LONG result) {
    m_lastWriteFailed = result != ERROR_SUCCESS;
    m_writeFailed = m_writeFailed || m_lastWriteFailed;
    return result == ERROR_SUCCESS;
}

bool CRegistryKey::WriteNumber(const char* name, DWORD value) {
    if (m_handle == nullptr) return Written(ERROR_INVALID_HANDLE);
    return Written(RegSetValueExA(m_handle, name, 0, REG_DWORD, reinterpret_cast<const BYTE*>(&value), sizeof value));
}

bool CRegistryKey::WriteText(const char* name, const char* text) {
    if (m_handle == nullptr) return Written(ERROR_INVALID_HANDLE);
    return Written(RegSetValueExA(m_handle, name, 0, REG_SZ, reinterpret_cast<const BYTE*>(text),
                                  static_cast<DWORD>(std::strlen(text) + 1)));
}

bool CRegistryKey::WriteBlock(const char* name, DWORD size, const void* data) {
    if (m_handle == nullptr) return Written(ERROR_INVALID_HANDLE);
    return Written(RegSetValueExA(m_handle, name, 0, REG_BINARY, static_cast<const BYTE*>(data), size));
}

bool CRegistryKey::Deleted(LONG result) {
    // ERROR_FILE_NOT_FOUND sets neither failure flag, yet the call still returns false.
    m_lastWriteFailed = result != ERROR_SUCCESS && result != ERROR_FILE_NOT_FOUND;
    m_writeFailed = m_writeFailed || m_lastWriteFailed;
    return result == ERROR_SUCCESS;
}

bool CRegistryKey::DeleteSubkey(const char* path) {
    // A key that did not open because it does not exist passes ERROR_FILE_NOT_FOUND on, so
    // deleting below it counts as nothing to delete. Any other closed key counts as a failure.
    if (m_handle == nullptr) return Deleted(m_openResult == ERROR_FILE_NOT_FOUND ? m_openResult : ERROR_INVALID_HANDLE);
    return Deleted(RegDeleteKeyA(m_handle, path));
}

namespace {

// Subkeys first, each one's own subkeys before it. SHDeleteKey would do this, but it lives in shlwapi,
// which Windows 95 may lack; on 9x, RegDeleteKeyA takes the subkeys along by itself anyway.
LONG DeleteKeyAndSubkeys(HKEY parent, const char* path) {
    HKEY key;
    if (RegOpenKeyExA(parent, path, 0, KEY_ENUMERATE_SUB_KEYS, &key) == ERROR_SUCCESS) {
        // A name is up to 255 characters, which may take two bytes each.
        char child[2 * 256];
        // index moves on only past a subkey that stayed, so the loop visits each subkey once.
        for (DWORD index = 0;;) {
            DWORD size = sizeof child;
            // The loop ends at the first error from RegEnumKeyExA, ERROR_NO_MORE_ITEMS included.
            if (RegEnumKeyExA(key, index, child, &size, nullptr, nullptr, nullptr, nullptr) != ERROR_SUCCESS) break;
            // A deleted subkey moves the next one to its index; one that stays is stepped over.
            if (DeleteKeyAndSubkeys(key, child) != ERROR_SUCCESS) ++index;
        }
        RegCloseKey(key);
    }
    // A key that cannot be opened may still be deletable when it has no subkeys.
    return RegDeleteKeyA(parent, path);
}

}  // namespace

LONG CRegistryKey::DeleteTree(const char* path) {
    LONG result = m_handle == nullptr ? (m_openResult == ERROR_FILE_NOT_FOUND ? m_openResult : ERROR_INVALID_HANDLE)
                                      : DeleteKeyAndSubkeys(m_handle, path);
    // The failure flags are set under the delete rule, and the code itself goes back to the
    // caller.
    Deleted(result);
    return result;
}

bool CRegistryKey::DeleteValue(const char* name) {
    if (m_handle == nullptr) return Deleted(m_openResult == ERROR_FILE_NOT_FOUND ? m_openResult : ERROR_INVALID_HANDLE);
    return Deleted(RegDeleteValueA(m_handle, name));
}

bool CRegistryKey::ReadMultiText(const char* name, std::string& texts) const {
    if (m_handle == nullptr) return false;
    DWORD type = REG_NONE, size = 0;
    if (RegQueryValueExA(m_handle, name, nullptr, &type, nullptr, &size) != ERROR_SUCCESS || type != REG_MULTI_SZ)
        return false;
    // The buffer has room for two bytes more than the reported size. The second query may still
    // fill only the first size bytes.
    std::string data(size + 2, '\0');
    if (RegQueryValueExA(m_handle, name, nullptr, &type, reinterpret_cast<BYTE*>(&data[0]), &size) != ERROR_SUCCESS ||
        type != REG_MULTI_SZ)
        return false;
    // Whatever was stored is kept up to the size read, and two zeros follow it. For example,
    // "a\0b" (3 bytes) becomes "a\0b\0\0".
    data.resize(size);
    data.append(2, '\0');
    texts.swap(data);
    return true;
}

bool CRegistryKey::WriteMultiText(const char* name, const std::string& texts) {
    if (m_handle == nullptr) return Written(ERROR_INVALID_HANDLE);
    // The bytes are written as they are, so texts must already hold the zero after each text and
    // the zero that ends the list.
    return Written(RegSetValueExA(m_handle, name, 0, REG_MULTI_SZ, reinterpret_cast<const BYTE*>(texts.data()),
                                  static_cast<DWORD>(texts.size())));
}
