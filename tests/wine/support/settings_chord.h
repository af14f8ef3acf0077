// The gesture that opens the settings dialog: Shift+Ctrl+Alt held through
// the system input stream while a wheel notch reaches a window; and the
// window of the test's own that the notch reaches.
#pragma once
#include <windows.h>

void HoldChord(void);
void ReleaseChord(void);
// A shown, focused top-level window of className (registered here with
// proc) with a vertical scroll bar, in the foreground: where the notch goes.
HWND MakeView(const char* className, WNDPROC proc);
// A notch toward the user at the centre of view, and the messages pumped.
void TurnWheel(HWND view);
// A middle click and then a left click at the centre of view, through the
// system input stream, pumped until the left release has been logged.
void ClickMiddleThenLeft(HWND view);
