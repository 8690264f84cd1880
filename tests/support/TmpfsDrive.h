// A drive with almost no room, for the tests of full disks: a small tmpfs, mounted from the Linux side
// (the tests run as root), that the test's own Wine prefix sees under a drive letter of its own. The
// mount and the letter go again when the object goes; a mount that a killed test left is unmounted by
// the next run (tools/test.sh, by the mount's name "cvn-full-drive").
#pragma once
#include <string>

class CTmpfsDrive {
public:
    // kilobytes is the whole size of the drive; nothing is on it at first.
    explicit CTmpfsDrive(char letter = 'F', int kilobytes = 200);
    ~CTmpfsDrive();
    CTmpfsDrive(const CTmpfsDrive&) = delete;
    CTmpfsDrive& operator=(const CTmpfsDrive&) = delete;

    bool Ready() const { return m_ready; }
    std::string Path(const std::string& name = "") const { return std::string(1, m_letter) + ":\\" + name; }

    // Fills what is left of the drive with the file "filler" at its root, so that the next write to any
    // file fails; false when the drive still has room afterwards.
    bool Fill() const;
    void Empty() const;  // deletes the filler: the drive has room again

private:
    char m_letter;
    std::string m_prefix;      // the Wine prefix, as a Linux path
    std::string m_mountPoint;  // as a Linux path
    bool m_ready = false;
};

// The names of the files and folders in a folder, sorted and separated by blanks: what a save left there.
std::string NamesIn(const std::string& folder);
