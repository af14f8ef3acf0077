// What a wheel notch and a middle-button press both read first: the window
// the gesture belongs to, its class name, and which modifier keys are held.
#pragma once
#include <windows.h>

#include "wheel/scroll_target.h"

struct GestureContext {
    HWND window;                     // the focus window, or the window a notch starts from
    char className[kClassNameSize];  // the window's; a writable buffer
    int shift, ctrl, alt;            // held, either hand
    int leftShift, leftCtrl, leftAlt;  // the left key held; 0 for a modifier not held
};

// The context of a gesture on window; 0 when window is none or its class
// name cannot be read.
int ReadGestureContext(GestureContext* context, HWND window);

// Shift, Ctrl and Alt held together: the gesture belongs to the settings
// dialog, not to a key binding, scrolling or autoscroll.
int IsSettingsChord(const GestureContext* context);
