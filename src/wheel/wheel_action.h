// What a wheel message does in the thread that removed it: the settings
// chord, a bound keystroke, or scrolling the target of the window it starts
// from, unless the program scrolls by itself.
#pragma once
#include <stdint.h>
#include <windows.h>

// Per-process state of the wheel action, shared by the process's threads.
struct WheelState {
    DWORD lastWheelTime;  // time of the last notch of the wheel that reached the duplicate filter
    DWORD lastTiltTime;   // the same for the tilt wheel
    DWORD lastBurstTime;  // tick count after the last burst of extra lines
    int hadBurst;         // 1 once lastBurstTime holds a burst's end
};
extern WheelState g_wheel;

// msg: the retrieved wheel message, of one of this thread's own windows or
// of none (swallowed when a keystroke is bound or for the settings chord);
// delta: its nonzero wheel delta; sense: kWheelVertical for WM_MOUSEWHEEL
// and the registered wheel message, kWheelHorizontal for WM_MOUSEHWHEEL
// (wheel_notch.h). A notch to scroll is held back until the program has
// handled msg, unless [mode] DoubleScroll is set.
void HandleWheel(MSG* msg, int16_t delta, int sense);

// Decides the notch this thread holds back, if any: the thread is
// retrieving its next message, so the program has handled the wheel
// message. The notch's steps go out unless the program has moved what they
// would move.
void DecideHeldNotch(void);
