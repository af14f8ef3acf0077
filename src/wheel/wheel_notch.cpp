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

int32_t StepTrackbarPosition(int32_t pos, int lines, int up) {
    int64_t moved = up ? (int64_t)pos - lines : (int64_t)pos + lines;
    if (moved < INT32_MIN) return INT32_MIN;
    if (moved > INT32_MAX) return INT32_MAX;
    return (int32_t)moved;
}

int IsBurstAllowed(int hadBurst, uint32_t now, uint32_t lastBurstEnd) {
    return !hadBurst || now != lastBurstEnd;
}
