// How an autoscroll session moves, as far as it can be decided without
// asking the system: the zone of the cursor, how many lines a step sends and
// how long the session waits between steps.
#pragma once
#include <stdint.h>

enum AutoscrollZone {
    kZoneBefore,  // above the origin (vertical) or left of it: scrolls up or left
    kZoneDead,    // within 15 pixels of the origin along the axis: nothing scrolls
    kZonePast     // below or right of the origin: scrolls down or right
};

// The zone of a cursor coordinate along the session's axis (y for a
// vertical session, x for a horizontal one); the other coordinate plays no
// part.
AutoscrollZone FindAutoscrollZone(int cursor, int origin);

struct AutoscrollStep {
    AutoscrollZone zone;
    int lines;          // line messages per step
    int distance;       // the speed measure; 0 in the dead zone
    uint32_t interval;  // milliseconds from one step to the next; 0 in the dead zone
};

// cursor, origin: along the axis. cursorY, top, bottom: the cursor's y and
// the target window's vertical extent, in both kinds of session; a cursor
// above or below that extent (bottom itself is inside) scrolls two lines a
// step at the highest speed.
AutoscrollStep PlanAutoscrollStep(int cursor, int origin, int cursorY, int top, int bottom);

// When the steps of a session fall due. Each step is timed from the time
// the one before was due, not from when its lines were sent, so that the
// rate is the interval's; a step more than one interval late (the target
// stalled, the machine was busy) restarts the schedule from now instead of
// sending the missed steps in a burst. Tick counts wrap.
struct AutoscrollTiming {
    int due;           // 1: a step is due now
    uint32_t stepDue;  // the time the last step was due, counting this one when due
    uint32_t wait;     // milliseconds from now until the next step falls due
};
// now: the tick count; lastStepDue: the time the last step was due;
// interval: of the step planned now, which may differ from the last one's.
AutoscrollTiming TimeAutoscrollStep(uint32_t now, uint32_t lastStepDue, uint32_t interval);

// With the origin marker switch set, the marker stays shown only while a
// step is slow enough to follow with the eye.
int KeepsMarkerWhileScrolling(int distance);
