// A settings dialog held open by some other program, as the library's own
// dialog holds it: a thread of the test holds the named mutex
// "Local\VELAROLL settings dialog" and the dialog-open flag is set. The
// holding thread is not the test's own, since a thread that already holds a
// mutex takes it again at once.
#pragma once
#include <stdint.h>
#include <windows.h>

struct DialogOwnerStandIn {
    HANDLE thread;
    HANDLE letGo;
    int32_t* flag;
};

// Holds the dialog open, setting flag (the dialog-open flag of the mapping,
// or of a fallback copy); 0 when the mutex could not be taken.
int HoldDialogOpenElsewhere(DialogOwnerStandIn* owner, int32_t* flag);
// Clears the flag and lets the mutex go.
void LetDialogClose(DialogOwnerStandIn* owner);
