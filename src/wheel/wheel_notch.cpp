#include "wheel/wheel_notch.h"

#include "core/binding_event.h"

int ChooseWheelEvent(int shift, int ctrl, int alt, int delta) {
    int up = delta > 0;
    if (shift + ctrl + alt > 1) return kNoBindingEvent;
    if (shift) return up ? kEventShiftUp : kEventShiftDown;
    if (ctrl) return up ? kEventCtrlUp : kEventCtrlDown;
    if (alt) return up ? kEventAltUp : kEventAltDown;
    return up ? kEventNoUp : kEventNoDown;
}

uintptr_t ChooseStartWindow(uintptr_t focus, uintptr_t ownMessageWindow, int routing) {
    if (!focus) return ownMessageWindow;
    int byPointer = routing == 1 || routing == 2;
    if (byPointer && ownMessageWindow && ownMessageWindow != focus) return ownMessageWindow;
    return focus;
}

int IsWheelFragment(int delta) {
    return delta > -kWheelNotchDelta && delta < kWheelNotchDelta;
}

WheelStep AddWheelDelta(WheelRemainder* remainder, int delta, uintptr_t window) {
    WheelStep step = {0, 0};
    if (!IsWheelFragment(delta)) {
        step.notch = delta > 0 ? 1 : -1;
        step.dropped = 1;
        remainder->sum = 0;
        remainder->window = window;
        return step;
    }
    int reversed = remainder->sum != 0 && (remainder->sum > 0) != (delta > 0);
    if (reversed || remainder->window != window) {
        step.dropped = 1;
        remainder->sum = 0;
        remainder->window = window;
    }
    remainder->sum += delta;
    if (remainder->sum >= kWheelNotchDelta) {
        remainder->sum -= kWheelNotchDelta;
        step.notch = 1;
    } else if (remainder->sum <= -kWheelNotchDelta) {
        remainder->sum += kWheelNotchDelta;
        step.notch = -1;
    }
    return step;
}

enum { kFewestSteps = 1, kMostSteps = 9, kStepsWithoutSetting = 3 };

NotchSteps ChooseNotchSteps(int sense, int ruleLines, int systemAnswered, uint32_t systemValue) {
    NotchSteps steps = {kStepsWithoutSetting, 0};
    if (ruleLines > 0) {
        steps.count = ruleLines;
    } else if (systemAnswered) {
        if (sense == kWheelVertical && systemValue == kWheelPageScroll) {
            steps.count = 1;
            steps.page = 1;
        } else if (systemValue < kFewestSteps) {
            steps.count = kFewestSteps;
        } else if (systemValue > kMostSteps) {
            steps.count = kMostSteps;
        } else {
            steps.count = (int)systemValue;
        }
    }
    return steps;
}

enum { kLineUpOrLeft = 0, kLineDownOrRight = 1, kPageUpOrLeft = 2, kPageDownOrRight = 3 };

uint32_t NotchScrollCode(int sense, int up, int page) {
    // Up is toward the lower positions vertically, right toward the higher
    // ones horizontally.
    int lower = sense == kWheelVertical ? up : !up;
    if (page) return lower ? kPageUpOrLeft : kPageDownOrRight;
    return lower ? kLineUpOrLeft : kLineDownOrRight;
}

int LowersTrackbar(uint32_t code) {
    return code == kLineUpOrLeft || code == kPageUpOrLeft;
}

int32_t StepTrackbarPosition(int32_t pos, int lines, int up) {
    int64_t moved = up ? (int64_t)pos - lines : (int64_t)pos + lines;
    if (moved < INT32_MIN) return INT32_MIN;
    if (moved > INT32_MAX) return INT32_MAX;
    return (int32_t)moved;
}

int IsBurstAllowed(int hadBurst, uint32_t now, uint32_t lastBurstEnd) {
    return !hadBurst || now != lastBurstEnd;
}

int LibraryScrollsHeldNotch(int readBefore, int32_t before, int readAfter, int32_t after) {
    return !readBefore || !readAfter || before == after;
}
