// Pressing and releasing keys through the system input stream, and the
// state a bound keystroke leaves for the modifier auto-repeat filter.
#pragma once
#include <stdint.h>

// One per process, shared by all its threads; all zero at process start.
struct SynthesisState {
    int guard;             // 1 while a bound keystroke is being synthesised
    int lacksShift;        // the binding being (or last) synthesised
    int lacksCtrl;         //   does not carry that modifier
    int lacksAlt;
    uint32_t startTick;    // tick count when the synthesis began; 0: filter off
    uint32_t keySentTick;  // tick count right after the bound key went down and up
};
extern SynthesisState g_synthesis;

// vk: virtual-key code 0 to 255. leftHeld: 0 only for a modifier the user
// holds with its right-hand key alone, which then goes out as that key on
// Windows NT.
void PressKey(int vk, int leftHeld);
void ReleaseKey(int vk, int leftHeld);
