// One resident host per user session: a second one would install a second
// hook (every notch would scroll twice) and take over the hook handle that
// the first one removes at its end.
#pragma once

// The name of the session's mutex, and the text of the resident host's
// hidden window, which tells it from the windows of the same class that
// other hosts (for trying the library, the 64-bit twin) keep.
extern const char kResidentName[];

// 1 when no other resident host runs in this session; this process then
// holds the session's mutex until it exits.
int ClaimSingleInstance(void);

// Asks the running resident host of this session to end, as the setup
// program does before it changes files (kEndIfAllowedMessage), and waits
// for its process to go. A host that holds the mutex but shows no window yet
// is waited for. 1 when no resident host runs any more, 0 when one stays (a
// settings dialog keeps it, or it does not answer).
int EndRunningHost(void);

// Asks the running resident host (its window of class "VelaHostWindow" and
// text kResidentName) to show its menu, letting it come to the foreground.
// 0 when none is found.
int ShowRunningHostMenu(void);
