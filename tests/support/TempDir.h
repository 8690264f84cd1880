// A fresh folder under the temporary path, removed with everything in it at the end of the test.
#pragma once
#include <string>

class CTempDir {
public:
    CTempDir();
    ~CTempDir();
    CTempDir(const CTempDir&) = delete;
    CTempDir& operator=(const CTempDir&) = delete;
    const std::string& Path() const { return m_path; }
    std::string File(const std::string& name) const { return m_path + "\\" + name; }

private:
    std::string m_path;
};

std::string ReadFileBytes(const std::string& path);  // "" when missing
void WriteFileBytes(const std::string& path, const std::string& bytes);
bool FileExists(const std::string& path);

std::string WindowsDir();                        // the Windows directory
std::string ShortPath(const std::string& path);  // its 8.3 form, as WinInit.ini names files
// The product's files as the package holds them, in the order of the product's file list.
extern const char* const kPackageFiles[22];
