// Corner distances and bar orientations of the scroll bar search.
#include <gtest/gtest.h>

#include "wheel/scroll_bar_geometry.h"

struct CornerCase {
    int32_t left, top, right, bottom, x, y;
    int64_t distance;
};

TEST(CornerDistance, IsSquaredDistanceToNearestCorner) {
    const CornerCase cases[] = {
        {100, 0, 116, 400, 108, 200, 40064},  // inside, in the middle
        {100, 0, 116, 400, 300, 10, 33956},
        {100, 0, 116, 400, 0, 0, 10000},
        {100, 0, 116, 400, 116, 400, 0},      // on a corner
        {100, 0, 116, 400, 100, 0, 0},
        {-50, -20, -10, 30, -12, 25, 4 + 25}, // negative coordinates
    };
    for (const CornerCase& c : cases) {
        EXPECT_EQ(c.distance, CornerDistance(c.left, c.top, c.right, c.bottom, c.x, c.y))
            << c.left << "," << c.top << "," << c.right << "," << c.bottom << " from " << c.x
            << "," << c.y;
    }
}

TEST(CornerDistance, StaysExactWhereThirtyTwoBitsWouldOverflow) {
    const CornerCase cases[] = {
        // 49000 pixels both ways: 4.8e9, beyond a signed 32-bit result.
        {-30000, -30000, -29000, -29000, 20000, 20000, 4802000000LL},
        // A gap of 3e9 on one axis: the difference alone overflows 32 bits.
        {2000000000, 0, 2000000000, 0, -1000000000, 0, 9000000000000000000LL},
        // Gaps too large even for 64 bits end at the largest value.
        {INT32_MAX, 0, INT32_MAX, 0, INT32_MIN, 0, INT64_MAX},
        {2000000000, 2000000000, 2000000000, 2000000000, -1000000000, -1000000000, INT64_MAX},
    };
    for (const CornerCase& c : cases) {
        EXPECT_EQ(c.distance, CornerDistance(c.left, c.top, c.right, c.bottom, c.x, c.y))
            << c.left << "," << c.top << "," << c.right << "," << c.bottom << " from " << c.x
            << "," << c.y;
    }
    EXPECT_GT(CornerDistance(-30000, -30000, -29000, -29000, 20000, 20000),
              kFarthestCornerDistance);
}

TEST(BarOrientation, FromStyleTreatsSizeBoxAsIneligible) {
    const struct {
        uint32_t style;
        BarOrientation orientation;
    } cases[] = {
        {0x00000000, kBarHorizontal},
        {0x50000000, kBarHorizontal},  // WS_CHILD | WS_VISIBLE, SBS_HORZ
        {0x50000001, kBarVertical},
        {0x00000006, kBarHorizontal},  // alignment bits do not count
        {0x00000007, kBarVertical},
        {0x00000008, kBarIneligible},  // SBS_SIZEBOX
        {0x00000009, kBarIneligible},
        {0x0000001C, kBarIneligible},  // SBS_SIZEGRIP | SBS_SIZEBOX
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.orientation, BarOrientationFromStyle(c.style)) << std::hex << c.style;
    }
}

TEST(BarOrientation, FromClientSizeIsVerticalUnlessWider) {
    const struct {
        int32_t width, height;
        BarOrientation orientation;
    } cases[] = {
        {16, 400, kBarVertical},
        {400, 16, kBarHorizontal},
        {20, 20, kBarVertical},
        {21, 20, kBarHorizontal},
        {0, 0, kBarVertical},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.orientation, BarOrientationFromClientSize(c.width, c.height))
            << c.width << "x" << c.height;
    }
}
