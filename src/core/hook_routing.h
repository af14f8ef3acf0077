// What the message hook does with a retrieved message: a decision made from
// the message alone and the process's session state, with no system call, so
// that the hook procedure only unpacks, asks and carries out.
#pragma once
#include <stdint.h>

enum HookAction {
    kHookPass,                // hand the message on untouched
    kHookWheel,               // a wheel notch: wheelDelta is nonzero
    kHookEndSessionSwallow,   // end the autoscroll session, swallow the message
    kHookFilterKey,           // key-down outside a session: modifier auto-repeat filter
    kHookMiddlePress,         // middle press: key binding first, else autoscroll
    kHookMiddlePressBindingOnly,  // middle press with autoscroll switched off
    kHookMiddleRelease,       // middle release during a session, never swallowed
    kHookSessionMouseMove     // cursor update during a session, swallowed
};

struct HookRoute {
    HookAction action;
    int16_t wheelDelta;  // for kHookWheel
    int keyExpiry;       // 1: run the filter's expiry step first (every key-down)
};

// code and removed are the hook's code and wParam; message and wParam the
// retrieved message's; wheelMessage the registered "MSWHEEL_ROLLMSG" id.
HookRoute RouteHookMessage(int code, uintptr_t removed, uint32_t message, uintptr_t wParam,
                           uint32_t wheelMessage, int sessionActive, int wheelDown);
