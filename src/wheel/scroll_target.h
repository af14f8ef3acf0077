// Which window a wheel notch or an autoscroll step scrolls, for the focus
// window and the cursor position.
#pragma once
#include <windows.h>

#include "core/shared_settings.h"

enum { kClassNameSize = 256 };

// The scroll target for the focus window whose class name className holds
// (a writable buffer of the caller's; it may be rewritten to "COMBOBOX" when
// the focus is the edit field of a dropped-down combo box). x, y: the cursor
// in screen coordinates. hwndTarget none: nothing to scroll.
ScrollTarget ResolveScrollTarget(HWND focus, int x, int y, char* className);

// The visible drop list of an open combo box that window is, or is the edit
// field of; none when there is none. May rewrite className to "COMBOBOX".
HWND FindComboDropList(HWND window, char* className);

// 1 when window, of class className, is a list or tree view of Explorer.
int IsExplorerView(HWND window, const char* className);

// One line toward code (SB_LINEUP or SB_LINEDOWN), followed by SB_ENDSCROLL,
// as a click on a scroll bar arrow sends it.
void SendScrollLine(const ScrollTarget* target, WPARAM code);
