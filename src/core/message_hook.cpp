#include "core/message_hook.h"

#include "autoscroll/autoscroll_session.h"
#include "core/hook_routing.h"
#include "core/module_state.h"
#include "core/shared_settings.h"
#include "keys/modifier_repeat_filter.h"
#include "wheel/wheel_action.h"

static int IsOwnThreadWindow(uintptr_t window) {
    return GetWindowThreadProcessId((HWND)window, 0) == GetCurrentThreadId();
}

LRESULT CALLBACK MessageHookProc(int code, WPARAM removed, LPARAM msgAddress) {
    MSG* msg = (MSG*)msgAddress;
    // The routing decides first whether the call is one to look at at all.
    HookRoute route = RouteHookMessage(code, removed, msg->message, msg->wParam,
                                       (uintptr_t)msg->hwnd, g_wheelMessage, IsAutoscrollActive(),
                                       g_shared.wheelDown, IsOwnThreadWindow);
    if (route.keyExpiry) ExpireModifierFilter(msg);
    switch (route.action) {
    case kHookPass:
        break;
    case kHookWheel:
        HandleWheel(msg, route.wheelDelta);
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
        if (!TryMiddleClickBinding(msg)) BeginAutoscroll(msg);
        break;
    case kHookMiddlePressBindingOnly:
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
