// The middle-button pan session of the process: a middle press over a
// scrollable window starts it, and a modal loop inside the hook call that
// removed the press scrolls toward the cursor until an end trigger arrives.
#pragma once
#include <windows.h>

#include "core/shared_settings.h"

// One per process, claimed by the thread whose press began the session:
// only that thread's messages are routed as the session's, and only that
// thread ends it, so another thread's capture and input are never touched.
struct AutoscrollSession {
    volatile LONG thread;  // the session's thread id; 0 while none runs
    ScrollTarget target;   // what the session scrolls
    HWND focus;            // the focus window at the press, repainted every pass
    HWND capture;          // the window the session gives the capture
    HWND foreground;       // the foreground window at the press
    POINT origin;          // the press point, screen coordinates
    DWORD lastStepTime;    // the tick count the last step was due at, kept from session to session
};
extern AutoscrollSession g_autoscroll;

// 1 while the calling thread runs a session.
int IsAutoscrollActive(void);
// Claims the session for the calling thread on target, with the focus
// window and the press point of its start and the foreground window now,
// and chooses the window to give the capture; 0 when a session already
// runs in the process.
int ClaimAutoscrollSession(const ScrollTarget* target, HWND focus, POINT origin);
// 1 while the session still has the foreground it began under and the
// capture it took.
int AutoscrollHoldsOn(void);

// A middle press outside a session: the settings chord (which opens the
// settings dialog) or a key binding of "MCLICK" to "ALTMCLICK" takes it (1;
// swallowed when a keystroke was sent, or once the dialog has closed),
// else 0.
int TryMiddleClickBinding(MSG* msg);
// Runs a whole session for the press, or returns at once when none may
// start; the press itself is left untouched either way.
void BeginAutoscroll(MSG* msg);
// What the session would scroll for the press; hwndTarget none: no session.
ScrollTarget FindAutoscrollTarget(const MSG* msg);
// One pass's step: the cursor, the marker and, when due, the scroll lines.
// Returns how long the loop may wait for input before the next pass, in
// milliseconds: until the next step falls due, or, parked in the dead zone,
// the longest wait of a parked session; 0 once the session has ended.
DWORD AutoscrollTick(void);
// Ends the calling thread's session: the arrow cursor, the capture released
// while the session's window still holds it, the marker hidden.
void EndAutoscroll(void);
// A mouse move during the session: the cursor of its zone.
void UpdateAutoscrollCursor(const MSG* msg);
// A middle release during the session: ends it away from the origin.
void HandleMiddleButtonUp(const MSG* msg);
