#include "core/hook_routing.h"

#include <gtest/gtest.h>

enum {
    HC_ACTION = 0,
    HC_NOREMOVE = 3,
    PM_NOREMOVE = 0,
    PM_REMOVE = 1,
    WM_NULL = 0x0000,
    WM_PAINT = 0x000F,
    WM_KEYDOWN = 0x0100,
    WM_KEYUP = 0x0101,
    WM_SYSKEYDOWN = 0x0104,
    WM_SYSKEYUP = 0x0105,
    WM_MOUSEMOVE = 0x0200,
    WM_LBUTTONDOWN = 0x0201,
    WM_LBUTTONUP = 0x0202,
    WM_RBUTTONDOWN = 0x0204,
    WM_MBUTTONDOWN = 0x0207,
    WM_MBUTTONUP = 0x0208,
    WM_MBUTTONDBLCLK = 0x0209,
    WM_MOUSEWHEEL = 0x020A,
    WM_MOUSEHWHEEL = 0x020E,
    WM_MOUSEHWHEEL_NEXT = 0x020F,
    VK_ESCAPE = 0x1B,
    kRollMessage = 0xC123  // what registering "MSWHEEL_ROLLMSG" gave
};

// The windows of the tests: one of the calling thread's, one of another
// thread's. The test of ownership counts how often it is asked.
const uintptr_t kOwnWindow = 0x10C2;
const uintptr_t kForeignWindow = 0x20A4;
int g_ownershipAsked = 0;

int IsOwnWindow(uintptr_t window) {
    ++g_ownershipAsked;
    return window == kOwnWindow;
}

struct RouteCase {
    int code;
    uintptr_t removed;
    uint32_t message;
    uintptr_t wParam;
    uint32_t wheelMessage;
    int session;
    int wheelDown;
    HookAction action;
    int wheelDelta;
    int keyExpiry;
    const char* why;
};

TEST(RouteHookMessage, FollowsTheRoutingTableInOrder) {
    const RouteCase cases[] = {
        // Only removed messages with HC_ACTION are looked at.
        {HC_ACTION, PM_NOREMOVE, kRollMessage, 120, kRollMessage, 0, 1, kHookPass, 0, 0,
         "peeked roll message"},
        {HC_ACTION, PM_NOREMOVE, WM_MOUSEWHEEL, 0x00780000, kRollMessage, 0, 1, kHookPass, 0, 0,
         "peeked wheel"},
        {HC_ACTION, PM_NOREMOVE, WM_MBUTTONDOWN, 0, kRollMessage, 0, 1, kHookPass, 0, 0,
         "peeked middle press"},
        {HC_ACTION, PM_NOREMOVE, WM_KEYDOWN, 'A', kRollMessage, 0, 1, kHookPass, 0, 0,
         "peeked key-down: no expiry step"},
        {HC_ACTION, PM_NOREMOVE, WM_MOUSEMOVE, 0, kRollMessage, 1, 1, kHookPass, 0, 0,
         "peeked mouse move in a session"},
        {HC_NOREMOVE, PM_REMOVE, WM_MOUSEWHEEL, 0x00780000, kRollMessage, 0, 1, kHookPass, 0, 0,
         "HC_NOREMOVE"},
        {-1, PM_REMOVE, WM_LBUTTONDOWN, 0, kRollMessage, 1, 1, kHookPass, 0, 0,
         "negative code"},
        {HC_ACTION, 2, WM_MOUSEWHEEL, 0x00780000, kRollMessage, 0, 1, kHookPass, 0, 0,
         "removed flag other than PM_REMOVE"},

        // The roll message: delta in the low word.
        {HC_ACTION, PM_REMOVE, kRollMessage, 120, kRollMessage, 0, 1, kHookWheel, 120, 0,
         "roll up"},
        {HC_ACTION, PM_REMOVE, kRollMessage, 0xFF88, kRollMessage, 0, 1, kHookWheel, -120, 0,
         "roll down"},
        {HC_ACTION, PM_REMOVE, kRollMessage, 0x8000, kRollMessage, 0, 1, kHookWheel, -32768, 0,
         "roll, only the top bit"},
        {HC_ACTION, PM_REMOVE, kRollMessage, 0x7FFF, kRollMessage, 0, 1, kHookWheel, 32767, 0,
         "roll, largest up"},
        {HC_ACTION, PM_REMOVE, kRollMessage, 0xFFFF0078, kRollMessage, 0, 1, kHookWheel, 120, 0,
         "roll, high word ignored"},
        {HC_ACTION, PM_REMOVE, kRollMessage, 0x00780000, kRollMessage, 0, 1, kHookPass, 0, 0,
         "roll with a zero low word"},
        {HC_ACTION, PM_REMOVE, kRollMessage, 120, kRollMessage, 1, 1, kHookPass, 0, 0,
         "roll in a session"},
        {HC_ACTION, PM_REMOVE, kRollMessage, 120, kRollMessage, 0, 0, kHookWheel, 120, 0,
         "roll with WheelDown 0"},

        // A failed registration leaves id 0, which WM_NULL must not match.
        {HC_ACTION, PM_REMOVE, WM_NULL, 120, 0, 0, 1, kHookPass, 0, 0, "WM_NULL, no roll id"},
        {HC_ACTION, PM_REMOVE, WM_MOUSEWHEEL, 0x00780000, 0, 0, 1, kHookWheel, 120, 0,
         "wheel, no roll id"},

        // WM_MOUSEWHEEL: delta in the high word.
        {HC_ACTION, PM_REMOVE, WM_MOUSEWHEEL, 0x00780000, kRollMessage, 0, 1, kHookWheel, 120,
         0, "wheel up"},
        {HC_ACTION, PM_REMOVE, WM_MOUSEWHEEL, 0xFF880008, kRollMessage, 0, 1, kHookWheel, -120,
         0, "wheel down with MK_MBUTTON"},
        {HC_ACTION, PM_REMOVE, WM_MOUSEWHEEL, 0x80000000, kRollMessage, 0, 1, kHookWheel,
         -32768, 0, "wheel, only the top bit"},
        {HC_ACTION, PM_REMOVE, WM_MOUSEWHEEL, 0x00010000, kRollMessage, 0, 1, kHookWheel, 1, 0,
         "wheel, smallest up"},
        {HC_ACTION, PM_REMOVE, WM_MOUSEWHEEL, 0x0000FFFF, kRollMessage, 0, 1, kHookPass, 0, 0,
         "wheel with a zero high word"},
        {HC_ACTION, PM_REMOVE, WM_MOUSEWHEEL, 0xFF880000, kRollMessage, 1, 1, kHookPass, 0, 0,
         "wheel in a session"},

        // WM_MOUSEHWHEEL, the tilt wheel: delta in the high word, positive to the right.
        {HC_ACTION, PM_REMOVE, WM_MOUSEHWHEEL, 0x00780000, kRollMessage, 0, 1, kHookTiltWheel,
         120, 0, "tilt right"},
        {HC_ACTION, PM_REMOVE, WM_MOUSEHWHEEL, 0xFF880008, kRollMessage, 0, 1, kHookTiltWheel,
         -120, 0, "tilt left with MK_MBUTTON"},
        {HC_ACTION, PM_REMOVE, WM_MOUSEHWHEEL, 0xFFE20000, kRollMessage, 0, 1, kHookTiltWheel,
         -30, 0, "a fragment of a tilt"},
        {HC_ACTION, PM_REMOVE, WM_MOUSEHWHEEL, 0x0000FFFF, kRollMessage, 0, 1, kHookPass, 0, 0,
         "tilt with a zero high word"},
        {HC_ACTION, PM_REMOVE, WM_MOUSEHWHEEL, 0x00780000, kRollMessage, 1, 1, kHookPass, 0, 0,
         "tilt in a session"},
        {HC_ACTION, PM_NOREMOVE, WM_MOUSEHWHEEL, 0x00780000, kRollMessage, 0, 1, kHookPass, 0,
         0, "peeked tilt"},
        {HC_ACTION, PM_REMOVE, WM_MOUSEHWHEEL_NEXT, 0x00780000, kRollMessage, 0, 1, kHookPass,
         0, 0, "the id after the tilt, past the ids acted on"},

        // Left and right presses.
        {HC_ACTION, PM_REMOVE, WM_LBUTTONDOWN, 1, kRollMessage, 1, 1, kHookEndSessionSwallow, 0,
         0, "left press in a session"},
        {HC_ACTION, PM_REMOVE, WM_RBUTTONDOWN, 2, kRollMessage, 1, 1, kHookEndSessionSwallow, 0,
         0, "right press in a session"},
        {HC_ACTION, PM_REMOVE, WM_LBUTTONDOWN, 1, kRollMessage, 0, 1, kHookPass, 0, 0,
         "left press"},
        {HC_ACTION, PM_REMOVE, WM_RBUTTONDOWN, 2, kRollMessage, 0, 1, kHookPass, 0, 0,
         "right press"},
        {HC_ACTION, PM_REMOVE, WM_LBUTTONUP, 0, kRollMessage, 1, 1, kHookPass, 0, 0,
         "left release in a session"},

        // Key-downs always run the expiry step first.
        {HC_ACTION, PM_REMOVE, WM_KEYDOWN, 'A', kRollMessage, 0, 1, kHookFilterKey, 0, 1,
         "key-down"},
        {HC_ACTION, PM_REMOVE, WM_SYSKEYDOWN, 0x12, kRollMessage, 0, 1, kHookFilterKey, 0, 1,
         "system key-down"},
        {HC_ACTION, PM_REMOVE, WM_KEYDOWN, 0x10, kRollMessage, 1, 1, kHookPass, 0, 1,
         "Shift in a session"},
        {HC_ACTION, PM_REMOVE, WM_KEYDOWN, 0x11, kRollMessage, 1, 1, kHookPass, 0, 1,
         "Ctrl in a session"},
        {HC_ACTION, PM_REMOVE, WM_SYSKEYDOWN, 0x12, kRollMessage, 1, 1, kHookPass, 0, 1,
         "Alt in a session"},
        {HC_ACTION, PM_REMOVE, WM_KEYDOWN, 0x0F, kRollMessage, 1, 1, kHookEndSessionSwallow, 0,
         1, "key below Shift in a session"},
        {HC_ACTION, PM_REMOVE, WM_KEYDOWN, 0x13, kRollMessage, 1, 1, kHookEndSessionSwallow, 0,
         1, "Pause, above Alt, in a session"},
        {HC_ACTION, PM_REMOVE, WM_KEYDOWN, VK_ESCAPE, kRollMessage, 1, 1,
         kHookEndSessionSwallow, 0, 1, "Escape in a session"},
        {HC_ACTION, PM_REMOVE, WM_SYSKEYDOWN, 'F', kRollMessage, 1, 1, kHookEndSessionSwallow,
         0, 1, "Alt+F in a session"},
        {HC_ACTION, PM_REMOVE, WM_KEYUP, 'A', kRollMessage, 1, 1, kHookPass, 0, 0,
         "key-up in a session"},
        {HC_ACTION, PM_REMOVE, WM_SYSKEYUP, 0x12, kRollMessage, 0, 1, kHookPass, 0, 0,
         "system key-up"},

        // Middle press.
        {HC_ACTION, PM_REMOVE, WM_MBUTTONDOWN, 0x10, kRollMessage, 0, 1, kHookMiddlePress, 0, 0,
         "middle press"},
        {HC_ACTION, PM_REMOVE, WM_MBUTTONDOWN, 0x10, kRollMessage, 0, 5, kHookMiddlePress, 0, 0,
         "middle press, WheelDown 5"},
        {HC_ACTION, PM_REMOVE, WM_MBUTTONDOWN, 0x10, kRollMessage, 0, 0,
         kHookMiddlePressBindingOnly, 0, 0, "middle press, WheelDown 0"},
        {HC_ACTION, PM_REMOVE, WM_MBUTTONDOWN, 0x10, kRollMessage, 1, 1, kHookEndSessionSwallow,
         0, 0, "second middle press in a session"},
        {HC_ACTION, PM_REMOVE, WM_MBUTTONDOWN, 0x10, kRollMessage, 1, 0, kHookEndSessionSwallow,
         0, 0, "middle press in a session, WheelDown 0"},
        {HC_ACTION, PM_REMOVE, WM_MBUTTONDBLCLK, 0x10, kRollMessage, 0, 1, kHookPass, 0, 0,
         "middle double click"},

        // Middle release and mouse moves.
        {HC_ACTION, PM_REMOVE, WM_MBUTTONUP, 0, kRollMessage, 1, 1, kHookMiddleRelease, 0, 0,
         "middle release in a session"},
        {HC_ACTION, PM_REMOVE, WM_MBUTTONUP, 0, kRollMessage, 0, 1, kHookPass, 0, 0,
         "middle release"},
        {HC_ACTION, PM_REMOVE, WM_MOUSEMOVE, 0, kRollMessage, 1, 1, kHookSessionMouseMove, 0, 0,
         "mouse move in a session"},
        {HC_ACTION, PM_REMOVE, WM_MOUSEMOVE, 0, kRollMessage, 0, 1, kHookPass, 0, 0,
         "mouse move"},

        // Everything else passes.
        {HC_ACTION, PM_REMOVE, WM_PAINT, 0, kRollMessage, 0, 1, kHookPass, 0, 0, "WM_PAINT"},
        {HC_ACTION, PM_REMOVE, WM_PAINT, 0, kRollMessage, 1, 1, kHookPass, 0, 0,
         "WM_PAINT in a session"},
        {HC_ACTION, PM_REMOVE, WM_NULL, 0, kRollMessage, 1, 1, kHookPass, 0, 0,
         "WM_NULL in a session"},
    };
    for (const RouteCase& c : cases) {
        HookRoute route = RouteHookMessage(c.code, c.removed, c.message, c.wParam, kOwnWindow,
                                           c.wheelMessage, c.session, c.wheelDown, IsOwnWindow);
        EXPECT_EQ(c.action, route.action) << c.why;
        EXPECT_EQ(c.wheelDelta, route.wheelDelta) << c.why;
        EXPECT_EQ(c.keyExpiry, route.keyExpiry) << c.why;
    }
}

// A 32-bit global hook on 64-bit Windows is also called in its installing
// thread for the messages of 64-bit programs, and the other way round: a
// message whose window belongs to another thread passes untouched, with no
// expiry step. Only messages that would be acted on ask whose window it is;
// a thread message (window 0) is the thread's own and asks nothing.
TEST(RouteHookMessage, ActsOnlyOnMessagesOfTheCallingThreadsWindows) {
    struct OwnerCase {
        int code;
        uint32_t message;
        uintptr_t wParam;
        int session;
        uintptr_t window;
        HookAction action;
        int keyExpiry;
        int asked;  // times the ownership test is asked
        const char* why;
    };
    const OwnerCase cases[] = {
        {HC_ACTION, WM_MOUSEWHEEL, 0x00780000, 0, kForeignWindow, kHookPass, 0, 1,
         "wheel of another thread's window"},
        {HC_ACTION, kRollMessage, 120, 0, kForeignWindow, kHookPass, 0, 1,
         "roll message of another thread's window"},
        {HC_ACTION, WM_KEYDOWN, 'A', 0, kForeignWindow, kHookPass, 0, 1,
         "key-down of another thread's window: no expiry step either"},
        {HC_ACTION, WM_SYSKEYDOWN, 'F', 1, kForeignWindow, kHookPass, 0, 1,
         "system key-down of another thread's window in a session"},
        {HC_ACTION, WM_MBUTTONDOWN, 0x10, 0, kForeignWindow, kHookPass, 0, 1,
         "middle press of another thread's window"},
        {HC_ACTION, WM_LBUTTONDOWN, 1, 1, kForeignWindow, kHookPass, 0, 1,
         "left press of another thread's window in a session"},
        {HC_ACTION, WM_MBUTTONUP, 0, 1, kForeignWindow, kHookPass, 0, 1,
         "middle release of another thread's window in a session"},
        {HC_ACTION, WM_MOUSEMOVE, 0, 1, kForeignWindow, kHookPass, 0, 1,
         "mouse move of another thread's window in a session"},

        {HC_ACTION, WM_MOUSEHWHEEL, 0x00780000, 0, kForeignWindow, kHookPass, 0, 1,
         "tilt of another thread's window"},
        {HC_ACTION, WM_MOUSEWHEEL, 0x00780000, 0, kOwnWindow, kHookWheel, 0, 1,
         "wheel of the thread's own window"},
        {HC_ACTION, WM_MOUSEHWHEEL, 0x00780000, 0, kOwnWindow, kHookTiltWheel, 0, 1,
         "tilt of the thread's own window"},
        {HC_ACTION, WM_KEYDOWN, 'A', 0, kOwnWindow, kHookFilterKey, 1, 1,
         "key-down of the thread's own window"},
        {HC_ACTION, WM_MOUSEWHEEL, 0x00780000, 0, 0, kHookWheel, 0, 0,
         "wheel as a thread message"},
        {HC_ACTION, WM_KEYDOWN, 'A', 0, 0, kHookFilterKey, 1, 0, "key-down as a thread message"},
        {HC_ACTION, WM_MBUTTONDOWN, 0x10, 0, 0, kHookMiddlePress, 0, 0,
         "middle press as a thread message"},

        {HC_ACTION, WM_PAINT, 0, 0, kForeignWindow, kHookPass, 0, 0, "WM_PAINT asks nothing"},
        {HC_ACTION, WM_MOUSEMOVE, 0, 0, kForeignWindow, kHookPass, 0, 0,
         "mouse move outside a session asks nothing"},
        {HC_ACTION, WM_KEYUP, 'A', 1, kForeignWindow, kHookPass, 0, 0,
         "key-up in a session asks nothing"},
        {HC_NOREMOVE, WM_MOUSEWHEEL, 0x00780000, 0, kForeignWindow, kHookPass, 0, 0,
         "HC_NOREMOVE asks nothing"},
    };
    for (const OwnerCase& c : cases) {
        g_ownershipAsked = 0;
        HookRoute route = RouteHookMessage(c.code, PM_REMOVE, c.message, c.wParam, c.window,
                                           kRollMessage, c.session, 1, IsOwnWindow);
        EXPECT_EQ(c.action, route.action) << c.why;
        EXPECT_EQ(c.keyExpiry, route.keyExpiry) << c.why;
        EXPECT_EQ(c.action == kHookWheel || c.action == kHookTiltWheel ? 120 : 0, route.wheelDelta)
            << c.why;
        EXPECT_EQ(c.asked, g_ownershipAsked) << c.why;
    }
}
