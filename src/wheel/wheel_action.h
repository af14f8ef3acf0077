// What a wheel notch does in the thread that removed it: the settings chord,
// a bound keystroke, or scrolling the focus window's scroll target.
#pragma once
#include <stdint.h>
#include <windows.h>

// Per-process state of the wheel action, shared by the process's threads.
struct WheelState {
    DWORD lastWheelTime;  // time of the last notch that reached the duplicate filter
    DWORD lastBurstTime;  // tick count after the last burst of extra lines
    int hadBurst;         // 1 once lastBurstTime holds a burst's end
};
extern WheelState g_wheel;

// msg: the retrieved wheel message (swallowed when a keystroke is bound);
// delta: its nonzero wheel delta, of which only the sign counts.
void HandleWheel(MSG* msg, int16_t delta);
