#include "core/hook_routing.h"

enum {
    kVkShift = 0x10,
    kVkMenu = 0x12
};

static HookRoute Route(HookAction action) {
    HookRoute route = {action, 0, 0};
    return route;
}

static HookRoute RouteWheel(HookAction wheel, int sessionActive, int16_t delta) {
    HookRoute route = Route(sessionActive || delta == 0 ? kHookPass : wheel);
    if (route.action == wheel) route.wheelDelta = delta;
    return route;
}

HookRoute RouteActedOnMessage(uint32_t message, uintptr_t wParam, int wheel, int sessionActive,
                              int wheelDown) {
    if (wheel)
        return RouteWheel(kHookWheel, sessionActive, (int16_t)(wParam & 0xFFFF));

    switch (message) {
    case kWmMouseWheel:
        return RouteWheel(kHookWheel, sessionActive, (int16_t)((wParam >> 16) & 0xFFFF));
    case kWmMouseHWheel:
        return RouteWheel(kHookTiltWheel, sessionActive, (int16_t)((wParam >> 16) & 0xFFFF));
    case kWmLButtonDown:
    case kWmRButtonDown:
        return Route(sessionActive ? kHookEndSessionSwallow : kHookPass);
    case kWmKeyDown:
    case kWmSysKeyDown: {
        HookRoute route;
        if (!sessionActive)
            route = Route(kHookFilterKey);
        else if (wParam >= kVkShift && wParam <= kVkMenu)
            route = Route(kHookPass);
        else
            route = Route(kHookEndSessionSwallow);
        route.keyExpiry = 1;
        return route;
    }
    case kWmMButtonDown:
        if (sessionActive) return Route(kHookEndSessionSwallow);
        return Route(wheelDown ? kHookMiddlePress : kHookMiddlePressBindingOnly);
    case kWmMButtonUp:
        return Route(sessionActive ? kHookMiddleRelease : kHookPass);
    case kWmMouseMove:
        return Route(sessionActive ? kHookSessionMouseMove : kHookPass);
    default:
        return Route(kHookPass);
    }
}
