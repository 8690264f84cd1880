// The whole machine as lines to compare before and after a journey: every key and value of the user's
// and the machine's registry, and every file and folder of drive C:.
#pragma once
#include <windows.h>

#include <set>
#include <string>
#include <vector>

// "HKCU\<key>", "HKLM\<key> [<value>] <type> <bytes>" and "C:\<path>" lines.
std::set<std::string> Snapshot();
// The lines of one key and everything below it, named "<name>\<path>" as Snapshot names them.
std::set<std::string> KeySnapshot(HKEY root, const std::string& name, const std::string& path);
// The lines of a that b does not hold, in order.
std::vector<std::string> Minus(const std::set<std::string>& a, const std::set<std::string>& b);

// The machine now is as it was before but for the lines of meantToStay that are new (what the product
// leaves on purpose) and the lines of mayGo that are gone; lines that begin with one of ignored (the
// bookkeeping of others, a test's own scratch) do not count.
void ExpectOnlyLeft(const std::set<std::string>& before, const std::vector<std::string>& meantToStay,
                    const std::vector<std::string>& mayGo, const std::vector<std::string>& ignored);
