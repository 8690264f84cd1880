// The program's message boxes.
#include "common/MessageBoxes.h"

const char kErrorTitle[] = "CVNSetup.exe";
const char kProductTitle[] = "Corvane";

// The forms without an owner pass a null HWND, so their box belongs to no window.
void ErrorBox(const char* text, const char* title) { ErrorBox(HWND(), text, title); }

void InfoBox(const char* text, const char* title) { InfoBox(HWND(), text, title); }

int QuestionBox(const char* text, const char* title, UINT style) { return QuestionBox(HWND(), text, title, style); }

void ErrorBox(HWND owner, const char* text, const char* title) { MessageBoxA(owner, text, title, kErrorBoxStyle); }

void InfoBox(HWND owner, const char* text, const char* title) { MessageBoxA(owner, text, title, kInfoBoxStyle); }

// Returns MessageBoxA's answer unchanged: the pressed button's ID, or 0 when the box could not be
// shown.
int QuestionBox(HWND owner, const char* text, const char* title, UINT style) {
    return MessageBoxA(owner, text, title, style);
}
