// Holding a sign-out or shutdown while a settings dialog is open: from
// Windows Vista on, the system shows the user which program holds it, with
// the text given here. Older systems have no such text; both functions
// then do nothing.
#pragma once
#include <windows.h>

void HoldSessionEnd(HWND window, const wchar_t* reason);
void ReleaseSessionEnd(HWND window);
