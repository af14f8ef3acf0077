// The gesture that opens the settings dialog: Shift+Ctrl+Alt held through
// the system input stream while a wheel notch reaches a window.
#pragma once
#include <windows.h>

void HoldChord(void);
void ReleaseChord(void);
// A notch toward the user at the centre of view, and the messages pumped.
void TurnWheel(HWND view);
