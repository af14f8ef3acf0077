// Which window a wheel notch or an autoscroll step scrolls, for the window
// the gesture starts from and the cursor position. That window, named focus
// here and in the search near the cursor, is the focus window, or for a
// notch the window the notch came to where it starts there
// (ChooseStartWindow).
#pragma once
#include <windows.h>

#include "core/shared_settings.h"
#include "wheel/wheel_notch.h"

enum { kClassNameSize = 256 };

// The scroll target for the focus window whose class name className holds
// (a writable buffer of the caller's; it may be rewritten to "COMBOBOX" when
// the focus is the edit field of a dropped-down combo box). x, y: the cursor
// in screen coordinates. sense: the wheel's (wheel_notch.h); the window
// scroll bars and scroll bars of that sense are preferred, so that the
// vertical wheel scrolls vertically where it can and the tilt wheel
// horizontally. hwndTarget none: nothing to scroll.
ScrollTarget ResolveScrollTarget(HWND focus, int x, int y, char* className, int sense);

// WM_VSCROLL for the vertical wheel, WM_HSCROLL for the tilt wheel.
UINT ScrollMessageOfSense(int sense);
// WM_HSCROLL for WM_VSCROLL and the other way round.
UINT OtherScrollMessage(UINT message);
// The window style of the window scroll bar that message scrolls.
LONG WindowBarStyle(UINT message);

// The visible drop list of an open combo box that window is, or is the edit
// field of; none when there is none. May rewrite className to "COMBOBOX".
HWND FindComboDropList(HWND window, char* className);

// 1 when window, of class className, is a list or tree view of Explorer.
int IsExplorerView(HWND window, const char* className);

// One step toward code (a line or a page either way), followed by
// SB_ENDSCROLL, as a click on a scroll bar arrow or its track sends it.
// A target of another thread gets each message with a bounded wait; 0 when
// it did not answer in time or its thread is hung, and nothing more is sent.
int SendScrollStep(const ScrollTarget* target, WPARAM code);
