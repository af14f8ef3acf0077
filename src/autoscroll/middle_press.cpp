#include "autoscroll/middle_press.h"

#include "core/binding_event.h"

enum { kClickSlop = 3 };

int ChooseMiddleClickEvent(int shift, int ctrl, int alt) {
    if (alt) return kEventAltMClick;
    if (ctrl) return kEventCtrlMClick;
    if (shift) return kEventShiftMClick;
    return kEventMClick;
}

int IsReleaseAwayFromOrigin(int x, int y, int originX, int originY) {
    int dx = x > originX ? x - originX : originX - x;
    int dy = y > originY ? y - originY : originY - y;
    return dx > kClickSlop || dy > kClickSlop;
}
