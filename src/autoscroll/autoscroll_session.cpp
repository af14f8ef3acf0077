#include "autoscroll/autoscroll_session.h"

#include "autoscroll/autoscroll_speed.h"
#include "autoscroll/middle_press.h"
#include "autoscroll/origin_marker.h"
#include "autoscroll/session_hold.h"
#include "config/class_rules.h"
#include "config/module_name.h"
#include "core/cross_bitness_mapping.h"
#include "core/module_state.h"
#include "dialogs/settings_dialog.h"
#include "keys/key_bindings.h"
#include "wheel/gesture_context.h"
#include "wheel/scroll_target.h"

AutoscrollSession g_autoscroll = {};

enum { kMessagesPerPass = 100 };
// The longest wait of a pass parked in the dead zone, in milliseconds. With
// the capture every move of the cursor is input that ends the wait at once;
// the bound only limits how long a hold lost without any message to this
// thread (the capture window of another thread destroyed) goes unnoticed.
enum { kParkedWaitMs = 500 };

int IsAutoscrollActive(void) {
    // Every retrieved message asks: outside a session one load and a test.
    DWORD thread = (DWORD)g_autoscroll.thread;
    return thread != 0 && thread == GetCurrentThreadId();
}

int ClaimAutoscrollSession(const ScrollTarget* target, HWND focus, POINT origin) {
    if (InterlockedCompareExchange(&g_autoscroll.thread, (LONG)GetCurrentThreadId(), 0) != 0)
        return 0;
    g_autoscroll.target = *target;
    g_autoscroll.focus = focus;
    g_autoscroll.capture = (HWND)ChooseSessionCapture(
        (uintptr_t)target->hwndTarget, GetWindowThreadProcessId(target->hwndTarget, 0),
        (uintptr_t)focus, GetCurrentThreadId());
    g_autoscroll.foreground = GetForegroundWindow();
    g_autoscroll.origin = origin;
    return 1;
}

int AutoscrollHoldsOn(void) {
    const SessionHold hold = {(uintptr_t)GetForegroundWindow(),
                              (uintptr_t)g_autoscroll.foreground, (uintptr_t)GetCapture(),
                              (uintptr_t)g_autoscroll.capture};
    return KeepsSessionHold(&hold);
}

// The point of a mouse message in screen coordinates.
static POINT ScreenPointOf(const MSG* msg) {
    POINT point = {(int16_t)LOWORD(msg->lParam), (int16_t)HIWORD(msg->lParam)};
    ClientToScreen(msg->hwnd, &point);
    return point;
}

static int IsHorizontalSession(void) {
    return g_autoscroll.target.message == WM_HSCROLL;
}

static AutoscrollZone ZoneOf(POINT cursor) {
    if (IsHorizontalSession()) return FindAutoscrollZone(cursor.x, g_autoscroll.origin.x);
    return FindAutoscrollZone(cursor.y, g_autoscroll.origin.y);
}

static void SetZoneCursor(AutoscrollZone zone) {
    static const AutoscrollCursor kVertical[] = {kCursorNorth, kCursorVert, kCursorSouth};
    static const AutoscrollCursor kHorizontal[] = {kCursorWest, kCursorHorz, kCursorEast};
    SetCursor(g_cursors[(IsHorizontalSession() ? kHorizontal : kVertical)[zone]]);
}

int TryMiddleClickBinding(MSG* msg) {
    GestureContext gesture;
    // Shift and Ctrl come with the press itself: a press without both is no
    // settings chord, and while no middle press of this program can be bound
    // it reads nothing more of its context. Keys still waiting swallow it
    // all the same, as they would a bound one.
    const WPARAM chordFlags = MK_SHIFT | MK_CONTROL;
    if ((msg->wParam & chordFlags) != chordFlags && !AnyMiddleClickBinding()) {
        if (!KeystrokesWaiting() || !ReadGestureContext(&gesture, GetFocus())) return 0;
        SwallowMessage(msg);
        return 1;
    }
    if (!ReadGestureContext(&gesture, GetFocus())) return 0;
    if (IsSettingsChord(&gesture)) {
        OpenSettingsDialog(gesture.window, msg, gesture.className);
        return 1;
    }
    int event = ChooseMiddleClickEvent(gesture.shift, gesture.ctrl, gesture.alt);
    if (SendBoundKeystroke(event, gesture.shift, gesture.ctrl, gesture.alt, gesture.leftShift,
                           gesture.leftCtrl, gesture.leftAlt, gesture.className) != 1) {
        return 0;
    }
    SwallowMessage(msg);
    return 1;
}

ScrollTarget FindAutoscrollTarget(const MSG* msg) {
    const ScrollTarget none = {0, 0, 0};
    GestureContext gesture;
    if (!ReadGestureContext(&gesture, GetFocus())) return none;
    HWND focus = gesture.window;
    char* className = gesture.className;
    if (IsModuleExcluded()) return none;
    if (FindComboDropList(focus, className)) return none;
    // The search may have rewritten the name.
    if (!GetClassNameA(focus, className, kClassNameSize)) return none;
    POINT press = ScreenPointOf(msg);
    ScrollTarget target = ResolveScrollTarget(focus, press.x, press.y, className, kWheelVertical);
    if (!target.hwndTarget) return none;
    ClassRule rule;
    if (!FindClassRule(className, &rule)) return none;
    if (IsExplorerView(target.hwndTarget, className)) return none;
    return target;
}

// Removes the next message of the thread's queue with the calls of its
// window's kind, so that a Unicode window gets its text unconverted: the
// next message is looked at first, then that window's next message of that
// id is removed. unicode: 1 when it was taken with the wide calls.
static int TakeSessionMessage(MSG* msg, int* unicode) {
    if (!PeekMessageW(msg, 0, 0, 0, PM_NOREMOVE)) return 0;
    // (HWND)-1 takes only messages of the thread itself.
    HWND window = msg->hwnd ? msg->hwnd : (HWND)-1;
    UINT id = msg->message;
    *unicode = msg->hwnd && IsWindowUnicode(msg->hwnd);
    if (*unicode) return PeekMessageW(msg, window, id, id, PM_REMOVE);
    return PeekMessageA(msg, window, id, id, PM_REMOVE);
}

// One pass of the session loop's message pump: at most kMessagesPerPass
// messages, each already seen by the hook, which may have ended the session
// or swallowed the message. Only swallowed ones are dropped: the program's
// timers and painting go on. Returns 0, or 1 with the exit code when a
// WM_QUIT ended the session.
static int PumpSessionMessages(int* quitCode) {
    for (int i = 0; i < kMessagesPerPass; ++i) {
        MSG msg;
        int unicode = 0;
        if (!TakeSessionMessage(&msg, &unicode)) return 0;
        if (msg.message == WM_QUIT) {
            EndAutoscroll();
            *quitCode = (int)msg.wParam;
            return 1;
        }
        if (msg.message != g_noopMessage) {
            if (unicode)
                DispatchMessageW(&msg);
            else
                DispatchMessageA(&msg);
        }
        // What follows the end goes to the program's own loop, translated.
        if (!IsAutoscrollActive()) return 0;
    }
    return 0;
}

void BeginAutoscroll(MSG* msg) {
    if (GetCapture()) return;
    HWND focus = GetFocus();
    if (!focus) return;
    ScrollTarget target = FindAutoscrollTarget(msg);
    if (!target.hwndTarget) return;
    POINT origin = ScreenPointOf(msg);
    RECT focusRect = {0, 0, 0, 0};
    GetWindowRect(focus, &focusRect);
    if (!PtInRect(&focusRect, origin)) return;

    if (!ClaimAutoscrollSession(&target, focus, origin)) return;
    SetCapture(g_autoscroll.capture);
    HWND marker = ShowOriginMarker(origin.x, origin.y);

    int quit = 0, quitCode = 0;
    while (IsAutoscrollActive()) {
        DWORD wait = AutoscrollTick();
        UpdateWindow(focus);
        quit = PumpSessionMessages(&quitCode);
        if (!IsAutoscrollActive()) break;
        // Sleeps until the next step falls due or input arrives: a move of
        // the cursor may change the speed or the zone, and ends the wait.
        if (wait) MsgWaitForMultipleObjects(0, 0, FALSE, wait, QS_ALLINPUT);
    }
    // EndAutoscroll, which may run in a hook call nested in a modal loop
    // of the program's, only hid the marker.
    DestroyOriginMarker(marker);
    if (quit) PostQuitMessage(quitCode);
}

static void ShowMarker(int show) {
    if (g_originMarker) ShowWindow(g_originMarker, show ? SW_SHOWNOACTIVATE : SW_HIDE);
}

DWORD AutoscrollTick(void) {
    const ScrollTarget target = g_autoscroll.target;
    // Another program, a window switch or the program's own message box
    // took the foreground or the capture: the session ends rather than
    // scroll a window the user has left. A pause ends it too.
    if (IsPaused() || !IsWindow(target.hwndTarget) || !AutoscrollHoldsOn()) {
        EndAutoscroll();
        return 0;
    }
    RECT rect = {0, 0, 0, 0};
    GetWindowRect(target.hwndTarget, &rect);
    POINT cursor = {0, 0};
    GetCursorPos(&cursor);
    int horizontal = IsHorizontalSession();
    AutoscrollStep step = PlanAutoscrollStep(horizontal ? cursor.x : cursor.y,
                                             horizontal ? g_autoscroll.origin.x
                                                        : g_autoscroll.origin.y,
                                             cursor.y, rect.top, rect.bottom);
    SetZoneCursor(step.zone);
    if (step.zone == kZoneDead) {
        ShowMarker(1);
        return kParkedWaitMs;
    }
    AutoscrollTiming timing =
        TimeAutoscrollStep(GetTickCount(), g_autoscroll.lastStepTime, step.interval);
    if (!timing.due) return timing.wait;
    if (g_crossBitness->noWheelWindow) ShowMarker(KeepsMarkerWhileScrolling(step.distance));
    WPARAM code = step.zone == kZoneBefore ? SB_LINEUP : SB_LINEDOWN;
    for (int i = 0; i < step.lines; ++i) {
        // A target whose thread does not answer ends the session, rather
        // than hold this thread and the capture until it does.
        if (!SendScrollStep(&target, code)) {
            EndAutoscroll();
            return 0;
        }
    }
    g_autoscroll.lastStepTime = timing.stepDue;
    // The lines took time to send: what is left of the wait.
    uint32_t sent = GetTickCount() - timing.stepDue;
    return sent >= step.interval ? 0 : step.interval - sent;
}

void EndAutoscroll(void) {
    SetCursor(LoadCursorA(0, (LPCSTR)IDC_ARROW));
    // A capture the program took itself stays with it.
    if (GetCapture() == g_autoscroll.capture) ReleaseCapture();
    ShowMarker(0);
    g_autoscroll.target.hwndTarget = 0;
    InterlockedExchange(&g_autoscroll.thread, 0);
}

void UpdateAutoscrollCursor(const MSG* msg) {
    SetZoneCursor(ZoneOf(ScreenPointOf(msg)));
}

void HandleMiddleButtonUp(const MSG* msg) {
    POINT point = ScreenPointOf(msg);
    if (IsReleaseAwayFromOrigin(point.x, point.y, g_autoscroll.origin.x, g_autoscroll.origin.y))
        EndAutoscroll();
}
