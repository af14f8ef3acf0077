// Who holds the settings dialog open. The thread that shows the dialog, in
// a program of either bitness, holds the named mutex
// "Local\VELAROLL settings dialog" for as long as it is open, and sets the
// dialog-open flag of the cross-bitness state while it holds it. The system
// gives up the mutex of a thread that ends, killed or not, so a flag whose
// owner has died opens the way again instead of blocking every chord and
// every end of the host.
#pragma once
#include <windows.h>

// Makes this thread the owner of the dialog about to open: 1 when it is,
// also when the last owner died with its dialog open. 0 while a dialog is
// open in any process (this thread's own included), or when the mutex
// cannot be had at all (its name taken by an object of another kind).
int TakeSettingsDialogOwnership(void);
// The owner's dialog has closed: the flag is cleared and the mutex given up.
void ReleaseSettingsDialogOwnership(void);

// Whether a settings dialog is open in any process of either bitness, with
// an owner still alive.
int IsSettingsDialogOpen(void);

// What a request for a settings window does while one is open: a beep, and
// the open window brought forward when it is proven to be one.
void BringOpenSettingsDialogForward(void);

// Whether window is a settings dialog of this library, of either bitness:
// it carries the mark the dialog put on itself, and its dialog procedure
// answers the library's query with the id of the window's own process, as
// only the library's code does. A handle read from shared memory can name
// any window (a stale handle reused, or one written there by another
// program), and only a proven dialog is brought forward.
int IsLibrarySettingsDialog(HWND window);

// The dialog's side of the proof: marks it as it opens and unmarks it as it
// goes; AnswerSettingsDialogQuery answers the query in its procedure
// (1 when message was the query).
void MarkSettingsDialog(HWND dialog);
void UnmarkSettingsDialog(HWND dialog);
int AnswerSettingsDialogQuery(HWND dialog, UINT message);
