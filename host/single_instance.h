// One resident host per user session: a second one would install a second
// hook (every notch would scroll twice) and take over the hook handle that
// the first one removes at its end.
#pragma once

// 1 when no other resident host runs in this session; this process then
// holds the session's mutex "VelaHostResident" until it exits.
int ClaimSingleInstance(void);

// Asks the running resident host (its window of class "VelaHostWindow") to
// show its menu, letting it come to the foreground. 0 when none is found.
int ShowRunningHostMenu(unsigned commandId);
