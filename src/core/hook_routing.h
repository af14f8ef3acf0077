// What the message hook does with a retrieved message: a decision made from
// the message alone and the process's session state, with no system call, so
// that the hook procedure only unpacks, asks and carries out.
#pragma once
#include <stdint.h>

enum HookAction {
    kHookPass,                // hand the message on untouched
    kHookWheel,               // a wheel message: wheelDelta is nonzero
    kHookTiltWheel,           // a tilt wheel message: wheelDelta is nonzero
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
    int16_t keyExpiry;   // 1: run the filter's expiry step first (every key-down)
};

enum {
    kWmKeyDown = 0x0100,
    kWmSysKeyDown = 0x0104,
    kWmMouseMove = 0x0200,
    kWmLButtonDown = 0x0201,
    kWmRButtonDown = 0x0204,
    kWmMButtonDown = 0x0207,
    kWmMButtonUp = 0x0208,
    kWmMouseWheel = 0x020A,
    kWmMouseHWheel = 0x020E
};

// Every fixed id the hook acts on lies from WM_KEYDOWN to WM_MOUSEHWHEEL; a
// bit for each one acted on, without a session and with one. Most retrieved
// messages are none of them and pass on one test that a stream of mixed
// messages does not mispredict; the test is inline, so that passing a
// message costs no call.
enum { kFirstActedOn = kWmKeyDown, kActedOnSpan = kWmMouseHWheel - kWmKeyDown + 1 };
enum { kActedOnWords = (kActedOnSpan + 31) / 32 + 1 };  // and a last, empty word

struct ActedOnIds {
    uint32_t words[2][kActedOnWords];
};

constexpr ActedOnIds MakeActedOnIds() {
    ActedOnIds ids = {};
    const uint32_t always[] = {kWmKeyDown, kWmSysKeyDown, kWmMButtonDown, kWmMouseWheel,
                               kWmMouseHWheel};
    const uint32_t inSession[] = {kWmMouseMove, kWmLButtonDown, kWmRButtonDown, kWmMButtonUp};
    for (int session = 0; session < 2; ++session) {
        for (uint32_t m : always)
            ids.words[session][(m - kFirstActedOn) / 32] |= 1u << ((m - kFirstActedOn) & 31);
        if (session)
            for (uint32_t m : inSession)
                ids.words[session][(m - kFirstActedOn) / 32] |= 1u << ((m - kFirstActedOn) & 31);
    }
    return ids;
}
constexpr ActedOnIds kActedOnIds = MakeActedOnIds();

// The route of a message the hook acts on; wheel is 1 for the registered
// wheel message.
HookRoute RouteActedOnMessage(uint32_t message, uintptr_t wParam, int wheel, int sessionActive,
                              int wheelDown);

// Whether window, a window handle other than 0, belongs to the calling
// thread.
typedef int (*OwnWindowTest)(uintptr_t window);

// code and removed are the hook's code and wParam; message, wParam and
// window the retrieved message's; wheelMessage the registered
// "MSWHEEL_ROLLMSG" id.
inline HookRoute RouteHookMessage(int code, uintptr_t removed, uint32_t message, uintptr_t wParam,
                                  uintptr_t window, uint32_t wheelMessage, int sessionActive,
                                  int wheelDown, OwnWindowTest isOwnWindow) {
    const HookRoute pass = {kHookPass, 0, 0};
    // Only messages removed from the queue (PM_REMOVE) with HC_ACTION.
    if (code != 0 || removed != 1) return pass;
    // A failed registration leaves the wheel id 0, which must not match WM_NULL.
    int wheel = wheelMessage != 0 && message == wheelMessage;
    uint32_t offset = message - kFirstActedOn;
    // Ids outside the span read the empty last word.
    uint32_t word = offset < kActedOnSpan ? offset / 32 : kActedOnWords - 1;
    int actedOn = (kActedOnIds.words[sessionActive != 0][word] >> (offset & 31)) & 1;
    if (!(actedOn | wheel)) return pass;
    // On 64-bit Windows a global hook is also called, in the thread that
    // installed it, for the messages of programs of the other bitness: their
    // windows belong to other threads, and those messages are left alone. A
    // thread message (window 0) is the thread's own. Asked only of the ids
    // acted on, so that passing a message gains no call.
    if (window != 0 && !isOwnWindow(window)) return pass;
    return RouteActedOnMessage(message, wParam, wheel, sessionActive, wheelDown);
}
