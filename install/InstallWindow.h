// CInstallWindow: the window of the install mode (template 130). The user confirms or changes the
// installation directory, chooses the two desktop shortcuts and presses the large install button.
#pragma once
#include <windows.h>

#include "common/DialogWindow.h"
#include "common/Handles.h"

class CInstallMode;

class CInstallWindow : public CDialogClass<CInstallWindow> {
public:
    // Built hidden; RunWindowLoop shows it.
    CInstallWindow(HINSTANCE instance, const char* kindText, CInstallMode& mode);
    ~CInstallWindow() override;  // fonts, then the window

    INT_PTR OnMessage(UINT msg, WPARAM wp, LPARAM lp) override;

private:
    INT_PTR OnCommand(int id, int code) override;
    bool ColoursLabels() const override { return true; }
    COLORREF LabelColor(int id) const override;
    void Browse();
    void Install();
    // The checks of a directory the product's files are copied into; false after the box that says why.
    bool DirectoryAccepted(const char* directory);
    // The user's own files of the product's names in a directory that is not the installation: overwritten
    // only when the user agrees.
    bool MayOverwriteFilesIn(const char* directory);
    void DrawInstallButton(const DRAWITEMSTRUCT& item);
    void DotMoveTo(int x, int y);
    void DotLineTo(HDC dc, int x, int y);

    CInstallMode& m_mode;
    UniqueFont m_titleFont;
    UniqueFont m_kindFont;
    int m_dotX = 0;
    int m_dotY = 0;
    bool m_done = false;  // install or cancel has begun: clicks queued meanwhile are ignored
};

// The folder the browser opens on for the directory text: the text cut at its last backslash, keeping
// the backslash of a drive root ("C:\Corvane" -> "C:\"); "" when the text has no backslash.
void BrowsePreselection(const char* directory, char (&folder)[260]);
// The installation directory for a folder chosen in the browser: "Corvane" below it ("E:\" -> "E:\Corvane",
// "E:\Tools" -> "E:\Tools\Corvane"). False when the result would not fit.
bool ProductFolderIn(const char* chosen, char (&directory)[260]);
