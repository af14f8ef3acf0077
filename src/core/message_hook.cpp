#include "core/message_hook.h"

#include "autoscroll/autoscroll_session.h"
#include "core/hook_routing.h"
#include "core/module_state.h"
#include "core/shared_settings.h"

LRESULT CALLBACK MessageHookProc(int code, WPARAM removed, LPARAM msgAddress) {
    if (code == HC_ACTION && removed == PM_REMOVE) {
        MSG* msg = (MSG*)msgAddress;
        HookRoute route = RouteHookMessage(code, removed, msg->message, msg->wParam,
                                           g_wheelMessage, IsAutoscrollActive(),
                                           g_shared.wheelDown);
        switch (route.action) {
        default:
            break;
        }
    }
    return CallNextHookEx(g_shared.hook, code, removed, msgAddress);
}
