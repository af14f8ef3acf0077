// The scroll bar nearest to the cursor among the focus window's siblings
// and children, trackbars, and the scroll bar windows of two programs that
// draw their own.
#pragma once
#include <windows.h>

#include "core/shared_settings.h"

// The target for a focus window that has no window scroll bars, is no
// scroll bar control and no open combo box. x, y: the cursor in screen
// coordinates; className: the focus window's, as the caller holds it;
// sense: the wheel's (wheel_notch.h), whose bars are preferred to the
// others. hwndTarget none: nothing to scroll.
ScrollTarget FindNearestScrollBar(HWND focus, int x, int y, const char* className, int sense);

// The word processor TARO.EXE: the "jsscrollbar" of a document frame among
// the first 21 top-level windows, or none.
HWND FindTopLevelJsScrollBar(void);
// The word processor's view scroll bar under window: the first one of the
// wheel's sense in the frame under the cursor, else the nearest; none when
// there is none.
ScrollTarget FindViewJsScrollBar(HWND window, int x, int y, int sense);
