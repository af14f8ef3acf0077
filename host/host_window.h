// The host's window: its messages (the end, the timers, the icon, the
// session, the twin's question) and the loop that runs them.
#pragma once
#include <windows.h>

// The trial host's window is shown; the resident host's stays hidden
// behind its notification icon, and the twin's too: the host's own shows
// the state.
HWND CreateHostWindow(HINSTANCE instance, int visible);

// The resident host's icon in the notification area, added again
// whenever the taskbar is made anew.
void ShowHostIcon(HWND window, HINSTANCE instance);

// Runs the window's messages until it is destroyed; with a program handle,
// asks the window to close when that program (whatEnds) exits. A save in
// any process wakes it to read the file for its bitness (FollowSettings).
void RunMessageLoop(HWND window, HANDLE program, const char* whatEnds);
