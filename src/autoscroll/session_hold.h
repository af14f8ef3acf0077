// Whether an autoscroll session still holds what it runs on, as far as it
// can be decided without asking the system.
#pragma once
#include <stdint.h>

// What the system says now and what the session began with, as window
// handle values.
struct SessionHold {
    uintptr_t foreground;       // the foreground window now; 0: none
    uintptr_t startForeground;  // the foreground window when the session began
    uintptr_t capture;          // the window holding the session thread's capture now
    uintptr_t held;             // the window the session gave the capture
};

// 1 while the session may go on: the foreground window is still the one it
// began under (another program, a window switch or a window the program
// opened itself took it otherwise) and the window it gave the capture
// still holds it (a message box or a drag of the program's own took it
// otherwise). The foreground window at the start may belong to another
// thread, as the frame of a child window of another thread does.
int KeepsSessionHold(const SessionHold* hold);

// The window a session gives the capture: its target, or the focus window
// when the target belongs to another thread. Captured by a window of
// another thread, this thread's mouse input would go to a thread that may
// not answer, and giving the capture back would wait for it.
uintptr_t ChooseSessionCapture(uintptr_t target, uint32_t targetThread, uintptr_t focus,
                               uint32_t sessionThread);
