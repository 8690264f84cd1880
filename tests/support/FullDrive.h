// The full drive of a test whose suite name holds "FullDrive": F:, an empty RAM disk of 200 KB for that
// test's run only (tools/full-drive.sh), which the test fills once it has put its own files there.
#pragma once
#include <string>

constexpr char kFullDriveRoot[] = "F:\\";

// Fills what is left of the drive with the file F:\filler, so that the next write to any file fails;
// false when the drive is not there or still has room afterwards.
bool FillFullDrive();
// Deletes the filler: the drive has room again.
void EmptyFullDrive();
// The names of the files and folders in a folder, sorted and separated by blanks: what a save left there.
std::string NamesIn(const std::string& folder);
