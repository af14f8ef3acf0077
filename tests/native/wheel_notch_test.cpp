#include "wheel/wheel_notch.h"

#include <gtest/gtest.h>

#include "core/binding_event.h"

struct WheelEventCase {
    int shift, ctrl, alt, delta;
    int event;
};

TEST(ChooseWheelEvent, MapsOneModifierAndTheDirection) {
    const WheelEventCase cases[] = {
        {0, 0, 0, 120, kEventNoUp},       {0, 0, 0, -120, kEventNoDown},
        {0, 0, 0, 0, kEventNoDown},       {0, 0, 0, 240, kEventNoUp},
        {1, 0, 0, 1, kEventShiftUp},      {1, 0, 0, -1, kEventShiftDown},
        {0, 1, 0, 120, kEventCtrlUp},     {0, 1, 0, -120, kEventCtrlDown},
        {0, 0, 1, 120, kEventAltUp},      {0, 0, 1, -32768, kEventAltDown},
        {1, 1, 0, 120, kNoBindingEvent},  {1, 0, 1, -120, kNoBindingEvent},
        {0, 1, 1, 120, kNoBindingEvent},  {1, 1, 1, 120, kNoBindingEvent},
    };
    for (const WheelEventCase& c : cases)
        EXPECT_EQ(c.event, ChooseWheelEvent(c.shift, c.ctrl, c.alt, c.delta))
            << "shift " << c.shift << " ctrl " << c.ctrl << " alt " << c.alt << " delta "
            << c.delta;
}

struct BurstCase {
    int hadBurst;
    uint32_t now, lastBurstEnd;
    int allowed;
    const char* why;
};

// One day of ticks.
const uint32_t kDay = 24u * 60u * 60u * 1000u;

TEST(IsBurstAllowed, NeedsTheTickCountMovedOnFromTheLastBurst) {
    const BurstCase cases[] = {
        {0, 0, 0, 1, "the first burst of a process"},
        {0, 5, 0x7FFFFFFF, 1, "the first burst, whatever the stored value"},
        {0, 100, 100, 1, "the first burst, at the stored tick"},
        {1, 100, 100, 0, "same tick as the last burst"},
        {1, 0, 0, 0, "same tick, at zero"},
        {1, 0xFFFFFFFFu, 0xFFFFFFFFu, 0, "same tick, the last before the wrap"},
        {1, 101, 100, 1, "one tick later"},
        {1, 0x80000001u, 0x80000000u, 1, "uptime past 24.8 days"},
        {1, 0x80000000u, 0x7FFFFFFFu, 1, "across the signed boundary"},
        {1, 3, 0xFFFFFFFEu, 1, "across the 49.7-day wrap"},
        {1, 0x10000000u + 25 * kDay, 0x10000000u, 1, "last burst 25 days back"},
        {1, 0x10000000u + 40 * kDay, 0x10000000u, 1, "last burst 40 days back"},
        {1, 0xF0000000u + 25 * kDay, 0xF0000000u, 1, "25 days back, across the wrap"},
        {1, 0xF0000000u + 40 * kDay, 0xF0000000u, 1, "40 days back, across the wrap"},
        {1, 0x80000000u, 0, 1, "exactly half the tick range back"},
        {1, 99, 100, 1, "one tick short of a whole wrap back"},
    };
    for (const BurstCase& c : cases)
        EXPECT_EQ(c.allowed, IsBurstAllowed(c.hadBurst, c.now, c.lastBurstEnd)) << c.why;
}

struct TrackbarCase {
    int32_t pos;
    int lines;
    int up;
    int32_t moved;
};

TEST(StepTrackbarPosition, MovesByTheLinesAndStopsAtTheEndsOfTheRange) {
    const TrackbarCase cases[] = {
        {10, 3, 1, 7},
        {10, 3, 0, 13},
        {0, 9, 1, -9},
        {-5, 1, 0, -4},
        {INT32_MIN, 3, 1, INT32_MIN},
        {INT32_MIN + 2, 3, 1, INT32_MIN},
        {INT32_MIN + 3, 3, 1, INT32_MIN},
        {INT32_MIN + 4, 3, 1, INT32_MIN + 1},
        {INT32_MIN, 3, 0, INT32_MIN + 3},
        {INT32_MAX, 3, 0, INT32_MAX},
        {INT32_MAX - 1, 9, 0, INT32_MAX},
        {INT32_MAX - 9, 9, 0, INT32_MAX},
        {INT32_MAX, 9, 1, INT32_MAX - 9},
    };
    for (const TrackbarCase& c : cases)
        EXPECT_EQ(c.moved, StepTrackbarPosition(c.pos, c.lines, c.up))
            << "pos " << c.pos << (c.up ? " up " : " down ") << c.lines;
}
