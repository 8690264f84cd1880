// Shortcut files as three readers see them: the shell's link object, the file format read byte by byte,
// and lnkinfo (liblnk), an independent Linux parser.
#pragma once
#include <string>

#include "support/TempDir.h"

struct LinkFields {
    std::string target, workingDir, arguments;
};

// The link file exists and every reader finds the expected target, working directory and arguments.
void ExpectLink(const CTempDir& temp, const std::string& linkPath, const LinkFields& expected);
