#include "wheel/wheel_action.h"

#include <commctrl.h>

#include "config/class_rules.h"
#include "config/module_name.h"
#include "core/ascii_case.h"
#include "core/cross_bitness_mapping.h"
#include "core/module_state.h"
#include "core/shared_settings.h"
#include "dialogs/settings_dialog.h"
#include "keys/key_bindings.h"
#include "wheel/class_names.h"
#include "wheel/gesture_context.h"
#include "wheel/scroll_target.h"
#include "wheel/wheel_notch.h"

WheelState g_wheel = {};

// A trackbar moves by the whole line count at once, and its parent hears of
// it as of a click on the track, followed by the end of tracking.
static void StepTrackbar(const ScrollTarget* target, int lines, WPARAM code) {
    int32_t pos = (int32_t)SendMessageA(target->hwndTarget, TBM_GETPOS, 0, 0);
    int32_t newPos = StepTrackbarPosition(pos, lines, code == SB_LINEUP);
    SendMessageA(target->hwndTarget, TBM_SETPOS, TRUE, (LPARAM)newPos);
    SendMessageA(GetParent(target->hwndTarget), target->message, code,
                 (LPARAM)target->hwndTarget);
    SendMessageA(GetParent(target->hwndTarget), target->message, TB_ENDTRACK,
                 (LPARAM)target->hwndTarget);
}

void HandleWheel(MSG* msg, int16_t delta) {
    int x = (int16_t)LOWORD(msg->lParam);
    int y = (int16_t)HIWORD(msg->lParam);

    GestureContext gesture;
    if (!ReadGestureContext(&gesture)) return;
    HWND focus = gesture.focus;
    char* className = gesture.className;

    // Shift+Ctrl+Alt belongs to the settings dialog: it neither sends a
    // bound keystroke nor scrolls.
    if (IsSettingsChord(&gesture)) {
        OpenSettingsDialog(focus, msg, className);
        return;
    }

    int event = ChooseWheelEvent(gesture.shift, gesture.ctrl, gesture.alt, delta);
    if (event != kNoBindingEvent &&
        SendBoundKeystroke(event, gesture.shift, gesture.ctrl, gesture.alt, gesture.leftShift,
                           gesture.leftCtrl, gesture.leftAlt, className) == 1) {
        SwallowMessage(msg);
        return;
    }

    if (IsModuleExcluded()) return;
    ScrollTarget target = ResolveScrollTarget(focus, x, y, className);
    if (!target.hwndTarget || !target.message) return;
    ClassRule rule;
    if (!FindClassRule(className, &rule)) return;
    if (IsExplorerView(target.hwndTarget, className)) return;

    if (!EqualsIgnoringAsciiCase(className, "COMBOBOX") && g_crossBitness->inWindow == 1) {
        RECT rect = {0, 0, 0, 0};
        POINT cursor = {x, y};
        GetWindowRect(target.hwndTarget, &rect);
        if (!PtInRect(&rect, cursor)) return;
    }

    if (msg->time == g_wheel.lastWheelTime) return;
    g_wheel.lastWheelTime = msg->time;

    // Only the direction counts: a delta worth several notches scrolls as one.
    WPARAM code = delta > 0 ? SB_LINEUP : SB_LINEDOWN;
    if (IsTrackbarClassName(className)) {
        StepTrackbar(&target, rule.lineCount, code);
        return;
    }

    SendScrollLine(&target, code);
    int extra = (int8_t)(rule.lineCount - 1);
    if (extra <= 0) return;
    if (!IsBurstAllowed(g_wheel.hadBurst, GetTickCount(), g_wheel.lastBurstTime)) return;
    for (int i = 0; i < extra; ++i) SendScrollLine(&target, code);
    g_wheel.lastBurstTime = GetTickCount();
    g_wheel.hadBurst = 1;
}
