// The table of mode words: each word names the one job a process of CVNSetup.exe does.
#pragma once
#include <windows.h>

struct SetupMode {
    const char* word;        // compared exactly and case-sensitively with the command tail
    void (*run)(HINSTANCE);  // builds the mode's object, runs it to the end, deletes it
};

// The first mode whose word equals the tail, or null for an unknown word.
const SetupMode* FindSetupMode(const char* word);
