#include "wheel/wheel_action.h"

#include <commctrl.h>

#include "config/class_rules.h"
#include "config/module_name.h"
#include "core/ascii_case.h"
#include "core/cross_bitness_mapping.h"
#include "core/module_state.h"
#include "core/shared_settings.h"
#include "dialogs/settings_dialog.h"
#include "dialogs/settings_dialog_owner.h"
#include "keys/key_bindings.h"
#include "wheel/class_names.h"
#include "wheel/gesture_context.h"
#include "wheel/scroll_target.h"
#include "wheel/thread_wheel_state.h"
#include "wheel/wheel_notch.h"

// System parameters newer than the headers this builds with.
enum {
    kSpiGetWheelScrollChars = 0x006C,
    kSpiGetMouseWheelRouting = 0x201C
};

WheelState g_wheel = {};

// The window a notch starts from: the focus window, or the message's own
// when the thread has none or the system routes the wheel by the pointer.
// The hook hands on only messages of this thread's own windows (or of none),
// so the message's window is the thread's own.
static HWND StartWindow(const MSG* msg) {
    HWND focus = GetFocus();
    HWND own = msg->hwnd != focus ? msg->hwnd : 0;
    int routing = kWheelRoutingUnknown;
    UINT value = 0;
    if (focus && own && SystemParametersInfoA(kSpiGetMouseWheelRouting, 0, &value, 0))
        routing = (int)value;
    return (HWND)ChooseStartWindow((uintptr_t)focus, (uintptr_t)own, routing);
}

// Adds the message to the thread's remainder of its sense for window; the
// notch it completes, if any. Without a thread state every message is a
// notch, as it always was.
static WheelStep AddToRemainder(ThreadWheelState* state, int sense, int delta, HWND window) {
    if (!state) {
        WheelStep whole = {delta > 0 ? 1 : -1, 1};
        return whole;
    }
    WheelStep step = AddWheelDelta(&state->remainders[sense], delta, (uintptr_t)window);
    if (step.dropped) state->baselines[sense].taken = 0;
    return step;
}

// What waits in the thread's queue, asked of the system at most once for a
// wheel message and only when something needs it: keystrokes, which swallow
// a gesture that would send keys, and a posted message, which brings the
// retrieval where a held notch is decided. Nothing between the look and the
// post takes a message from the queue, so a look taken before the target is
// found still holds when the notch is held; a message another thread posts
// meanwhile only makes the post one more than needed.
struct QueueLook {
    int taken;
    UINT waiting;  // the QS_KEY and QS_POSTMESSAGE bits of what waits
};

static UINT WaitingInQueue(QueueLook* look) {
    if (!look->taken) {
        look->waiting = HIWORD(GetQueueStatus(QS_KEY | QS_POSTMESSAGE));
        look->taken = 1;
    }
    return look->waiting;
}

// The position of what target's steps move: a trackbar's position, or the
// scroll bar's. 0 when it cannot be read (a bar of a program's own class).
static int ReadPosition(const ScrollTarget* target, int trackbar, int32_t* position) {
    if (trackbar) {
        *position = (int32_t)SendMessageA(target->hwndTarget, TBM_GETPOS, 0, 0);
        return 1;
    }
    SCROLLINFO info = {sizeof info, SIF_POS, 0, 0, 0, 0, 0};
    BOOL read = target->hwndScrollBar
                    ? GetScrollInfo(target->hwndScrollBar, SB_CTL, &info)
                    : GetScrollInfo(target->hwndTarget,
                                    target->message == WM_VSCROLL ? SB_VERT : SB_HORZ, &info);
    if (!read) return 0;
    *position = info.nPos;
    return 1;
}

// The steps of a notch for the class rule, else for the system's setting as
// it stands now, so that a change applies at once.
static NotchSteps StepsOfNotch(int sense, const ClassRule* rule) {
    if (IsOwnClassRule(rule)) return ChooseNotchSteps(sense, rule->lineCount, 0, 0);
    UINT value = 0;
    UINT parameter = sense == kWheelVertical ? SPI_GETWHEELSCROLLLINES : kSpiGetWheelScrollChars;
    int answered = SystemParametersInfoA(parameter, 0, &value, 0) != 0;
    return ChooseNotchSteps(sense, 0, answered, value);
}

// A trackbar moves by the notch's steps (or its page size) at once, and its
// parent hears of it as of a click on the track, followed by the end of
// tracking.
static void StepTrackbar(const ScrollTarget* target, NotchSteps steps, UINT code) {
    int32_t pos = (int32_t)SendMessageA(target->hwndTarget, TBM_GETPOS, 0, 0);
    int amount = steps.page ? (int)SendMessageA(target->hwndTarget, TBM_GETPAGESIZE, 0, 0)
                            : steps.count;
    int32_t newPos = StepTrackbarPosition(pos, amount, LowersTrackbar(code));
    SendMessageA(target->hwndTarget, TBM_SETPOS, TRUE, (LPARAM)newPos);
    SendMessageA(GetParent(target->hwndTarget), target->message, code,
                 (LPARAM)target->hwndTarget);
    SendMessageA(GetParent(target->hwndTarget), target->message, TB_ENDTRACK,
                 (LPARAM)target->hwndTarget);
}

// One step at once; the rest of the line count when the tick count has
// moved on since the last burst. A page goes as one step.
static void SendNotchSteps(const ScrollTarget* target, int trackbar, NotchSteps steps,
                           UINT code) {
    if (trackbar) {
        StepTrackbar(target, steps, code);
        return;
    }
    // A target that did not answer one step gets no more of the notch.
    if (!SendScrollStep(target, code)) return;
    int extra = steps.page ? 0 : steps.count - 1;
    if (extra <= 0) return;
    if (!IsBurstAllowed(g_wheel.hadBurst, GetTickCount(), g_wheel.lastBurstTime)) return;
    for (int i = 0; i < extra; ++i)
        if (!SendScrollStep(target, code)) break;
    g_wheel.lastBurstTime = GetTickCount();
    g_wheel.hadBurst = 1;
}

void HandleWheel(MSG* msg, int16_t delta, int sense) {
    int x = (int16_t)LOWORD(msg->lParam);
    int y = (int16_t)HIWORD(msg->lParam);

    HWND start = StartWindow(msg);
    GestureContext gesture;
    if (!ReadGestureContext(&gesture, start)) return;
    char* className = gesture.className;
    ThreadWheelState* state = ThisThreadWheelState();
    QueueLook queue = {0, 0};

    // Shift+Ctrl+Alt belongs to the settings dialog: it neither sends a
    // bound keystroke nor scrolls. A fragment is swallowed as the dialog
    // would swallow its notch, unless a dialog is open elsewhere.
    if (IsSettingsChord(&gesture)) {
        if (AddToRemainder(state, sense, delta, start).notch)
            OpenSettingsDialog(start, msg, className);
        else if (!IsSettingsDialogOpen())
            SwallowMessage(msg);
        return;
    }

    // The tilt wheel has no binding events: with modifiers held it scrolls
    // as without.
    int event = sense == kWheelVertical
                    ? ChooseWheelEvent(gesture.shift, gesture.ctrl, gesture.alt, delta)
                    : kNoBindingEvent;
    if (event != kNoBindingEvent &&
        IsGestureBound(event, className, (WaitingInQueue(&queue) & QS_KEY) != 0)) {
        SwallowMessage(msg);
        if (AddToRemainder(state, sense, delta, start).notch) {
            SendBoundKeystroke(event, gesture.shift, gesture.ctrl, gesture.alt,
                               gesture.leftShift, gesture.leftCtrl, gesture.leftAlt, className);
        }
        return;
    }

    if (IsModuleExcluded()) return;
    ScrollTarget target = ResolveScrollTarget(start, x, y, className, sense);
    if (!target.hwndTarget || !target.message) return;
    // The tilt wheel only ever scrolls sideways: a touchpad turns every
    // stroke a little aslant, which must not scroll a page up and down.
    if (sense == kWheelHorizontal && target.message != WM_HSCROLL) return;
    ClassRule rule;
    if (!FindClassRule(className, &rule)) return;
    if (IsExplorerView(target.hwndTarget, className)) return;

    if (!EqualsIgnoringAsciiCase(className, "COMBOBOX") && g_crossBitness->inWindow == 1) {
        RECT rect = {0, 0, 0, 0};
        POINT cursor = {x, y};
        GetWindowRect(target.hwndTarget, &rect);
        if (!PtInRect(&rect, cursor)) return;
    }

    // Fragments come many to a millisecond and add up; only whole notches
    // can be doubles of one another.
    if (!IsWheelFragment(delta)) {
        DWORD* lastTime = sense == kWheelVertical ? &g_wheel.lastWheelTime : &g_wheel.lastTiltTime;
        if (msg->time == *lastTime) return;
        *lastTime = msg->time;
    }

    WheelStep step = AddToRemainder(state, sense, delta, target.hwndTarget);
    int trackbar = IsTrackbarClassName(className);
    int holdsBack = state && !g_crossBitness->doubleScroll;
    NotchBaseline* baseline = holdsBack ? &state->baselines[sense] : 0;
    if (baseline && !baseline->taken) {
        baseline->taken = 1;
        baseline->readable = ReadPosition(&target, trackbar, &baseline->position);
    }
    if (!step.notch) return;

    NotchSteps steps = StepsOfNotch(sense, &rule);
    UINT code = NotchScrollCode(sense, step.notch > 0, steps.page);
    if (!holdsBack) {
        SendNotchSteps(&target, trackbar, steps, code);
        return;
    }
    HeldNotch held = {target, trackbar, code, steps, *baseline};
    // The next notch begins once this one is decided.
    baseline->taken = 0;
    HoldNotch(state, &held);
    // So that the thread retrieves a next message at once. A posted message
    // already waiting brings that retrieval anyway, and posting only then
    // keeps a program that takes only its own window's messages from
    // gathering ours. As a thread message it reaches no window procedure,
    // not even of a control in the middle of a drop-down.
    if (!(WaitingInQueue(&queue) & QS_POSTMESSAGE))
        PostThreadMessageA(GetCurrentThreadId(), g_noopMessage, 0, 0);
}

void DecideHeldNotch(void) {
    ThreadWheelState* state = ExistingThreadWheelState();
    HeldNotch notch;
    if (!state || !TakeHeldNotch(state, &notch)) return;
    // Paused since the notch came: it is dropped, as without the library.
    if (IsPaused()) return;
    // A window gone meanwhile is sent nothing.
    if (!IsWindow(notch.target.hwndTarget)) return;
    if (notch.target.hwndScrollBar && !IsWindow(notch.target.hwndScrollBar)) return;
    int32_t now = 0;
    int readable = ReadPosition(&notch.target, notch.trackbar, &now);
    if (!LibraryScrollsHeldNotch(notch.before.readable, notch.before.position, readable, now))
        return;
    SendNotchSteps(&notch.target, notch.trackbar, notch.steps, notch.code);
}
