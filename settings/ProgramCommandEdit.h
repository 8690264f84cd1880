// CProgramCommandEdit: a single-line edit box holding a command line that the menu program runs, with
// "%l" for the drive or folder it acts on. A program path comes from the browse button or is dropped
// on the box: into an empty box it goes as "\"<path>\" \"%l\"", into a command being written it goes
// bare, at the caret. A command never grows beyond the 259 bytes that the settings hold: the box takes
// no more, and a path that would not fit is refused with a message instead of being cut.
#pragma once
#include <windows.h>

class CProgramCommandEdit {
public:
    // Replaces the edit box's window procedure so that dropped files arrive here.
    CProgramCommandEdit(HWND dialog, int editId);
    virtual ~CProgramCommandEdit();  // puts the old window procedure back
    CProgramCommandEdit(const CProgramCommandEdit&) = delete;
    CProgramCommandEdit& operator=(const CProgramCommandEdit&) = delete;

    void InsertProgramPath(const char* path);
    void Browse();  // "参照": the open-file dialog for *.exe; nothing when the user cancels
    void Clear();   // "クリア"

    // The command as the page stores it; false, after telling the user, when the text has grown beyond
    // 259 bytes (on NT the box counts characters, and a double-byte text can pass the byte limit).
    bool ReadCommand(char (&command)[260]) const;

    static const char kTooLongMessage[];

private:
    static LRESULT CALLBACK EditProc(HWND edit, UINT msg, WPARAM wp, LPARAM lp);

    HWND m_dialog;
    int m_editId;
    HWND m_edit;
    WNDPROC m_previous;
};
