// The round window that marks the origin of an autoscroll session. It lives
// only as long as its session, on the session's thread: a window of the
// library's class left behind would still name the library's window
// procedure after the system has unmapped the library from the process.
#pragma once
#include <windows.h>

// The marker of the running session; none outside a session, or when it
// could not be made.
extern HWND g_originMarker;

// Creates the marker centred on the origin (screen coordinates) and shows
// it without activating it, registering its class on the first call in the
// process. The marker shows the picture of the session target's kind.
// Returns it, or none when it could not be made.
HWND ShowOriginMarker(int x, int y);
// Destroys a marker that ShowOriginMarker gave, on the thread that showed
// it; g_originMarker forgets it unless it names a later session's marker.
void DestroyOriginMarker(HWND marker);
// Process detach: the class goes with the library.
void UnregisterOriginMarkerClass(void);

LRESULT CALLBACK OriginMarkerWndProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
