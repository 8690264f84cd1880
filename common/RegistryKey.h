// CRegistryKey: one open registry key with typed reads that keep the caller's preset on failure, typed
// writes and deletes. Every reader and writer opens its own short-lived key; nothing shows a message.
#pragma once
#include <windows.h>

#include <string>

class CRegistryKey {
public:
    // Opens (create = false) or opens-or-creates (create = true) root\path; on failure the key is not
    // open and every operation fails.
    CRegistryKey(HKEY root, const char* path, REGSAM access, bool create);
    // Takes ownership of a handle opened elsewhere.
    explicit CRegistryKey(HKEY adopted);
    virtual ~CRegistryKey();
    CRegistryKey(const CRegistryKey&) = delete;
    CRegistryKey& operator=(const CRegistryKey&) = delete;
    CRegistryKey(CRegistryKey&& other) noexcept;
    CRegistryKey& operator=(CRegistryKey&& other) noexcept;

    bool IsOpen() const { return m_handle != nullptr; }
    // Why the key did not open (ERROR_FILE_NOT_FOUND, ERROR_ACCESS_DENIED ...); ERROR_SUCCESS when open.
    LONG OpenResult() const { return m_openResult; }
    // Whether any write or delete through this key failed, so that a save can tell the user. Deleting
    // what is not there is no failure: the key ends as the caller wanted.
    bool WriteFailed() const { return m_writeFailed; }
    // Whether the last write or delete through this key failed, under the same rule.
    bool LastWriteFailed() const { return m_lastWriteFailed; }

    // A subkey below this key, opened or created; not open (OpenResult tells why) when the call fails.
    CRegistryKey CreateSubkey(const char* name, REGSAM access) const;

    // Reads leave the output exactly as the caller preset it when they return false.
    bool ReadFlag(const char* name, bool& flag) const;  // on when the lowest byte is non-zero
    bool ReadNumber(const char* name, DWORD& value) const;
    bool ReadText(const char* name, DWORD size, char* buffer) const;   // a text that does not fit fails
    bool ReadBlock(const char* name, DWORD size, void* buffer) const;  // only a block of exactly size
    // A REG_MULTI_SZ value as stored, followed by two zeros even when the stored value lacks its end.
    bool ReadMultiText(const char* name, std::string& texts) const;
    bool Enumerate(DWORD index, char* name, DWORD nameSize, DWORD& type, BYTE* data, DWORD& dataSize) const;
    // The longest value name (in characters, without its zero; a double-byte name takes up to twice as
    // many bytes) and the largest value data of the key.
    bool ValueLimits(DWORD& longestName, DWORD& largestData) const;

    bool WriteFlag(const char* name, bool flag);
    bool WriteNumber(const char* name, DWORD value);
    bool WriteText(const char* name, const char* text);  // name null: the key's default value
    bool WriteBlock(const char* name, DWORD size, const void* data);
    bool WriteMultiText(const char* name, const std::string& texts);  // the texts with their zeros

    // False also when there was nothing to delete.
    bool DeleteSubkey(const char* path);  // on NT only a key without subkeys
    bool DeleteValue(const char* name);   // name null: the key's default value
    // The key path with every key below it, on every Windows: NT deletes only a key without subkeys.
    // ERROR_SUCCESS, ERROR_FILE_NOT_FOUND when there was nothing to delete, or why the key stayed; a
    // subkey that cannot go is stepped over and the rest still goes.
    LONG DeleteTree(const char* path);

private:
    bool Written(LONG result);
    bool Deleted(LONG result);
    void Close();

    HKEY m_handle = nullptr;
    LONG m_openResult = ERROR_SUCCESS;
    bool m_writeFailed = false;
    bool m_lastWriteFailed = false;
};
