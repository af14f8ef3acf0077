// What a wheel notch and a middle-button press both read first: the focus
// window of the thread, its class name, and which modifier keys are held.
#pragma once
#include <windows.h>

#include "wheel/scroll_target.h"

struct GestureContext {
    HWND focus;
    char className[kClassNameSize];  // the focus window's; a writable buffer
    int shift, ctrl, alt;            // held, either hand
    int leftShift, leftCtrl, leftAlt;
};

// 0 when the thread has no focus window or its class name cannot be read.
int ReadGestureContext(GestureContext* context);

// Shift, Ctrl and Alt held together: the gesture belongs to the settings
// dialog, not to a key binding, scrolling or autoscroll.
int IsSettingsChord(const GestureContext* context);
