// What each thread keeps of the wheel from one of its messages to the next:
// the fragments of the notch in progress, and a notch held back until the
// program has handled its wheel message.
#pragma once
#include <stdint.h>
#include <windows.h>

#include "core/shared_settings.h"
#include "wheel/wheel_notch.h"

// The position of what a notch moves, as it stood at the notch's first
// message, so that the program's own scrolling at any of its fragments
// shows.
struct NotchBaseline {
    int taken;     // 1 once the notch in progress has read it
    int readable;  // 1 when position could be read
    int32_t position;
};

// A notch the library would scroll, held back while the program handles
// the wheel message itself.
struct HeldNotch {
    ScrollTarget target;
    int trackbar;  // 1: the target is a trackbar, stepped instead of scrolled
    UINT code;     // the scroll code of each step
    NotchSteps steps;
    NotchBaseline before;
};

struct ThreadWheelState {
    WheelRemainder remainders[kWheelSenses];
    NotchBaseline baselines[kWheelSenses];
    int holding;  // 1 while held holds a notch
    HeldNotch held;
    ThreadWheelState* next;  // the process's list of every thread's state
    ThreadWheelState* previous;
};

// How many threads of this process hold a notch back. The hook tests it for
// every message it is handed, so that passing a message costs one load and
// one test while no thread holds one.
extern volatile LONG g_heldNotches;

// This thread's state, made at its first need; 0 when none can be had.
ThreadWheelState* ThisThreadWheelState(void);
// This thread's state, 0 when it has none yet.
ThreadWheelState* ExistingThreadWheelState(void);

// Holds notch back in state, which holds none.
void HoldNotch(ThreadWheelState* state, const HeldNotch* notch);
// Takes the held notch out of state: 1 and *notch when there was one.
int TakeHeldNotch(ThreadWheelState* state, HeldNotch* notch);

// Process attach; a second call keeps what the first made.
void AttachThreadWheelStates(void);
// Process detach: frees every thread's state. processEnding: the process
// is ending and its other threads are gone, perhaps holding the list's
// lock, so nothing is freed.
void DetachThreadWheelStates(int processEnding);
// Thread detach: this thread's state goes, with any notch it held.
void ReleaseThisThreadWheelState(void);
