#include "core/message_hook.h"

#include "autoscroll/autoscroll_session.h"
#include "core/hook_routing.h"
#include "core/module_state.h"
#include "core/shared_settings.h"
#include "keys/modifier_repeat_filter.h"
#include "wheel/wheel_action.h"

LRESULT CALLBACK MessageHookProc(int code, WPARAM removed, LPARAM msgAddress) {
    if (code == HC_ACTION && removed == PM_REMOVE) {
        MSG* msg = (MSG*)msgAddress;
        HookRoute route = RouteHookMessage(code, removed, msg->message, msg->wParam,
                                           g_wheelMessage, IsAutoscrollActive(),
                                           g_shared.wheelDown);
        if (route.keyExpiry) ExpireModifierFilter(msg);
        switch (route.action) {
        case kHookWheel:
            HandleWheel(msg, route.wheelDelta);
            break;
        case kHookFilterKey:
            FilterModifierRepeat(msg);
            break;
        default:
            // Middle-button presses and the session's messages pass on
            // untouched: the library has no autoscroll session yet.
            break;
        }
    }
    return CallNextHookEx(g_shared.hook, code, removed, msgAddress);
}
