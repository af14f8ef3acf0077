#include "autoscroll/autoscroll_speed.h"

enum {
    kDeadZoneHalfWidth = 15,  // pixels either side of the origin
    kSlowestDistance = 5,
    kOutsideDistance = 1000,  // a cursor above or below the target
    kIntervalScale = 5000,    // interval = kIntervalScale / distance
    kMarkerDistanceLimit = 50
};

AutoscrollZone FindAutoscrollZone(int cursor, int origin) {
    if (cursor <= origin - (kDeadZoneHalfWidth + 1)) return kZoneBefore;
    if (cursor >= origin + (kDeadZoneHalfWidth + 1)) return kZonePast;
    return kZoneDead;
}

AutoscrollStep PlanAutoscrollStep(int cursor, int origin, int cursorY, int top, int bottom) {
    AutoscrollStep step = {FindAutoscrollZone(cursor, origin), 1, 0, 0};
    if (cursorY < top || cursorY > bottom) step.lines = 2;
    if (step.zone == kZoneDead) return step;
    int offset = cursor > origin ? cursor - origin : origin - cursor;
    step.distance = offset - (kDeadZoneHalfWidth + 1);
    if (step.distance < kSlowestDistance) step.distance = kSlowestDistance;
    if (step.lines == 2) step.distance = kOutsideDistance;
    step.interval = (uint32_t)(kIntervalScale / step.distance);
    return step;
}

AutoscrollTiming TimeAutoscrollStep(uint32_t now, uint32_t lastStepDue, uint32_t interval) {
    AutoscrollTiming timing = {0, lastStepDue, 0};
    uint32_t elapsed = now - lastStepDue;
    if (elapsed < interval) {
        timing.wait = interval - elapsed;
        return timing;
    }
    timing.due = 1;
    uint32_t late = elapsed - interval;
    timing.stepDue = late > interval ? now : lastStepDue + interval;
    uint32_t sinceDue = now - timing.stepDue;
    timing.wait = sinceDue >= interval ? 0 : interval - sinceDue;
    return timing;
}

int KeepsMarkerWhileScrolling(int distance) {
    return distance < kMarkerDistanceLimit;
}
