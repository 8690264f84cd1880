// The program's three kinds of message box, each with its fixed title and icon. A box shown while one
// of the program's windows is up has that window as owner, so that the window takes no input meanwhile;
// the others have none.
#pragma once
#include <windows.h>

extern const char kErrorTitle[];    // "CVNSetup.exe": refusals, aborts and failed calls
extern const char kProductTitle[];  // "Corvane": notices and questions

constexpr UINT kErrorBoxStyle = MB_OK | MB_ICONHAND;
constexpr UINT kInfoBoxStyle = MB_OK | MB_ICONINFORMATION;
constexpr UINT kQuestionStyle = MB_YESNO | MB_ICONQUESTION;                              // 36
constexpr UINT kQuestionCancelStyle = MB_YESNOCANCEL | MB_ICONQUESTION | MB_DEFBUTTON2;  // 291

void ErrorBox(const char* text, const char* title = kErrorTitle);
void InfoBox(const char* text, const char* title = kProductTitle);
// Returns the pressed button (IDYES, IDNO, IDCANCEL).
int QuestionBox(const char* text, const char* title = kProductTitle, UINT style = kQuestionStyle);

void ErrorBox(HWND owner, const char* text, const char* title = kErrorTitle);
void InfoBox(HWND owner, const char* text, const char* title = kProductTitle);
int QuestionBox(HWND owner, const char* text, const char* title = kProductTitle, UINT style = kQuestionStyle);
