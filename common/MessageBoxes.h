// The program's three kinds of message box, each with its fixed title and icon and no owner window.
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
