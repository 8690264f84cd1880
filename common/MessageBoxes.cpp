// The program's message boxes.
#include "common/MessageBoxes.h"

const char kErrorTitle[] = "CVNSetup.exe";
const char kProductTitle[] = "Corvane";

void ErrorBox(const char* text, const char* title) { MessageBoxA(nullptr, text, title, kErrorBoxStyle); }

void InfoBox(const char* text, const char* title) { MessageBoxA(nullptr, text, title, kInfoBoxStyle); }

int QuestionBox(const char* text, const char* title, UINT style) { return MessageBoxA(nullptr, text, title, style); }
