// A window for wheel notches and the settings chord to reach through the
// installed hook: focused, in front, with a vertical scroll bar.
#pragma once
#include <windows.h>

// Registers className with proc and makes the view of that class.
HWND MakeWheelView(const char* className, WNDPROC proc);
// A wheel notch of delta posted at the middle of view, and every queued
// message retrieved, so that the hook sees it.
void TurnWheel(HWND view, int delta);
// Shift+Ctrl+Alt through the system input stream; Alt goes down first and
// up last, so that no menu mode follows.
void HoldSettingsChord();
void ReleaseSettingsChord();
