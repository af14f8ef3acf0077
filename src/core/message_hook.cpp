#include "core/message_hook.h"

#include "autoscroll/autoscroll_session.h"
#include "config/settings_loader.h"
#include "core/cross_bitness_mapping.h"
#include "core/hook_routing.h"
#include "core/module_state.h"
#include "core/shared_settings.h"
#include "keys/modifier_repeat_filter.h"
#include "wheel/thread_wheel_state.h"
#include "wheel/wheel_action.h"

static int IsOwnThreadWindow(uintptr_t window) {
    return GetWindowThreadProcessId((HWND)window, 0) == GetCurrentThreadId();
}

LRESULT CALLBACK MessageHookProc(int code, WPARAM removed, LPARAM msgAddress) {
    MSG* msg = (MSG*)msgAddress;
    // A notch held back while the program handled its wheel message is
    // decided at the thread's next retrieval, before that message is
    // handled. While no thread of the process holds one, this costs one
    // load and one test.
    if (g_heldNotches != 0 && code == HC_ACTION && removed == PM_REMOVE) DecideHeldNotch();
    int session = IsAutoscrollActive();
    // A session whose program lost the foreground or whose target lost the
    // capture (a message box the program opened inside the session, another
    // program) ends before it takes another message: that message then goes
    // where it would without a session, the box's first Enter included. So
    // does a session under a pause.
    if (session && code == HC_ACTION && removed == PM_REMOVE &&
        (IsPaused() || !AutoscrollHoldsOn())) {
        EndAutoscroll();
        session = 0;
    }
    // The routing decides first whether the call is one to look at at all.
    HookRoute route = RouteHookMessage(code, removed, msg->message, msg->wParam,
                                       (uintptr_t)msg->hwnd, g_wheelMessage, session,
                                       g_crossBitness->wheelDown, IsOwnThreadWindow);
    // Paused, every message passes as without the library. Asked only of a
    // message the hook would act on, so that passing the others costs
    // nothing more.
    if ((route.action != kHookPass || route.keyExpiry) && IsPaused()) {
        route.action = kHookPass;
        route.keyExpiry = 0;
    }
    if (route.keyExpiry) ExpireModifierFilter(msg);
    switch (route.action) {
    case kHookPass:
        break;
    case kHookWheel:
        FollowSavedSettings();
        HandleWheel(msg, route.wheelDelta, kWheelVertical);
        break;
    case kHookTiltWheel:
        FollowSavedSettings();
        HandleWheel(msg, route.wheelDelta, kWheelHorizontal);
        break;
    case kHookEndSessionSwallow:
        EndAutoscroll();
        SwallowMessage(msg);
        break;
    case kHookFilterKey:
        FilterModifierRepeat(msg);
        break;
    case kHookMiddlePress:
        // A whole session runs inside this call; the press then goes on.
        FollowSavedSettings();
        if (!TryMiddleClickBinding(msg)) BeginAutoscroll(msg);
        break;
    case kHookMiddlePressBindingOnly:
        FollowSavedSettings();
        TryMiddleClickBinding(msg);
        break;
    case kHookMiddleRelease:
        HandleMiddleButtonUp(msg);
        break;
    case kHookSessionMouseMove:
        UpdateAutoscrollCursor(msg);
        SwallowMessage(msg);
        break;
    }
    return CallNextHookEx(g_shared.hook, code, removed, msgAddress);
}
