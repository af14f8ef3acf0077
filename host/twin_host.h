// The host's 64-bit twin. A 32-bit hook library cannot enter 64-bit
// programs, so on a 64-bit system the 32-bit host also starts the 64-bit
// build of itself from its own folder, which runs the 64-bit library with
// the same configuration file. The twin keeps a hidden window, answers
// QueryEnd of its library through it, and ends when the host closes that
// window or when the host process is gone.
#pragma once
#include <windows.h>

// The window class of the host, and of its twin.
extern const char kHostWindowClass[];
// Sent to the twin's window: the answer is its library's QueryEnd.
const UINT kTwinQueryEndMessage = WM_APP + 1;
// Sent to the resident host's window: "end now if you may". The answer is 1
// when the host ends, 0 when a settings dialog keeps it; a refusal arms no
// retry, so the host never ends later on its own.
const UINT kEndIfAllowedMessage = WM_APP + 3;
// With this variable set to anything, the host starts no twin, as with -n.
extern const char kNoTwinVariable[];

// The 32-bit host's side. StartTwinHost starts the twin from hostFolder
// (the host's own folder, with its backslash) with configPath when this
// program runs on a 64-bit system, unless forbidden (-n), the variable is
// set, or under Wine the configuration's [mode] Wine64Bit is 0
// (twin_choice.h); it returns what to tell the user, or 0.
const char* StartTwinHost(const char* hostFolder, const char* configPath, int forbidden);
// 1 when there is no twin, or its library may end.
int TwinQueryEnd(void);
// Closes the twin's window and waits a while for the twin to end; returns
// what to tell the user, or 0 when there was no twin.
const char* EndTwinHost(void);

// The twin's side: the host process handle it inherited, from the value
// given after -twin; 0 when the value names no handle to wait on.
HANDLE TwinnedHost(const char* handleValue);
