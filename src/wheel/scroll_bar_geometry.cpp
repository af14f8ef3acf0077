#include "wheel/scroll_bar_geometry.h"

enum { kSbsVert = 0x1, kSbsSizeBox = 0x8 };

BarOrientation BarOrientationFromStyle(uint32_t style) {
    switch (style & (kSbsVert | kSbsSizeBox)) {
    case kSbsVert: return kBarVertical;
    case 0: return kBarHorizontal;
    default: return kBarIneligible;
    }
}

BarOrientation BarOrientationFromClientSize(int32_t width, int32_t height) {
    return width > height ? kBarHorizontal : kBarVertical;
}

static int64_t Gap(int32_t a, int32_t b) {
    int64_t d = (int64_t)a - b;
    return d < 0 ? -d : d;
}

static int64_t Smaller(int64_t a, int64_t b) {
    return a < b ? a : b;
}

int64_t CornerDistance(int32_t left, int32_t top, int32_t right, int32_t bottom, int32_t x,
                       int32_t y) {
    int64_t dx = Smaller(Gap(left, x), Gap(right, x));
    int64_t dy = Smaller(Gap(top, y), Gap(bottom, y));
    uint64_t dx2 = (uint64_t)dx * (uint64_t)dx;
    uint64_t sum = dx2 + (uint64_t)dy * (uint64_t)dy;
    return (sum < dx2 || sum > (uint64_t)INT64_MAX) ? INT64_MAX : (int64_t)sum;
}
