// The modes "starttype0" to "starttype2": switch the start type from the command line.
#pragma once
#include <windows.h>

void RunStartType0(HINSTANCE);
void RunStartType1(HINSTANCE);
void RunStartType2(HINSTANCE);
