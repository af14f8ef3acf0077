// The geometry that picks a scroll bar near the cursor: which way a bar
// scrolls, and how far its nearest corner lies from the cursor.
#pragma once
#include <stdint.h>

enum BarOrientation {
    kBarIneligible,  // a size box: never chosen
    kBarVertical,
    kBarHorizontal
};

// A "scrollbar" or "js-scroll" window, from its style: SBS_VERT (0x1)
// without SBS_SIZEBOX (0x8) is vertical, neither horizontal.
BarOrientation BarOrientationFromStyle(uint32_t style);

// A "jsscrollbar" window, from its client area: vertical unless wider than
// high.
BarOrientation BarOrientationFromClientSize(int32_t width, int32_t height);

// Every candidate lies nearer than this, or is never chosen.
const int64_t kFarthestCornerDistance = 0x7FFFFFFF;

// The squared distance from (x, y) to the nearest corner of the rectangle
// (left, top, right, bottom), a cursor inside included. Computed in 64 bits,
// so it never wraps; the few sums of 32-bit coordinates too large even for
// that stop at INT64_MAX, which is just as far out of reach.
int64_t CornerDistance(int32_t left, int32_t top, int32_t right, int32_t bottom, int32_t x,
                       int32_t y);
