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

int IsBurstAllowed(int hadBurst, uint32_t now, uint32_t lastBurstEnd) {
    return !hadBurst || now != lastBurstEnd;
}
