// The font the dialogs' Japanese is drawn in. Their templates name none, so
// they get the system font, which has Japanese only where the system's own
// language is Japanese; elsewhere their controls get a font of the same
// height that has it.
#pragma once
#include <windows.h>

// Gives every control of dialog a font with Japanese when the dialog's own
// has none. Returns that font, for the dialog to delete once it is gone; 0
// when the dialog's own serves.
HFONT GiveJapaneseFont(HWND dialog);
