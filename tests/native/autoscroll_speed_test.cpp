#include "autoscroll/autoscroll_speed.h"

#include <gtest/gtest.h>

struct ZoneCase {
    int cursor, origin;
    AutoscrollZone zone;
};

TEST(FindAutoscrollZone, LeavesFifteenPixelsEitherSideOfTheOriginDead) {
    const ZoneCase cases[] = {
        {500, 500, kZoneDead},    {485, 500, kZoneDead},    {515, 500, kZoneDead},
        {484, 500, kZoneBefore},  {516, 500, kZonePast},    {0, 500, kZoneBefore},
        {1200, 500, kZonePast},   {-20, -4, kZoneBefore},   {-19, -4, kZoneDead},
        {12, -4, kZonePast},      {11, -4, kZoneDead},
    };
    for (const ZoneCase& c : cases)
        EXPECT_EQ(c.zone, FindAutoscrollZone(c.cursor, c.origin))
            << "cursor " << c.cursor << ", origin " << c.origin;
}

struct StepCase {
    int cursor, origin, cursorY, top, bottom;
    AutoscrollZone zone;
    int lines, distance;
    uint32_t interval;
    const char* why;
};

// The target's vertical extent is 100 to 700 unless a row says otherwise.
TEST(PlanAutoscrollStep, SpeedGrowsWithTheDistanceAndDoublesOutsideTheTarget) {
    const StepCase cases[] = {
        {400, 400, 400, 100, 700, kZoneDead, 1, 0, 0, "on the origin"},
        {415, 400, 415, 100, 700, kZoneDead, 1, 0, 0, "15 below: dead"},
        {385, 400, 385, 100, 700, kZoneDead, 1, 0, 0, "15 above: dead"},
        {416, 400, 416, 100, 700, kZonePast, 1, 5, 1000, "16 below"},
        {384, 400, 384, 100, 700, kZoneBefore, 1, 5, 1000, "16 above"},
        {421, 400, 421, 100, 700, kZonePast, 1, 5, 1000, "21 below, still the slowest"},
        {422, 400, 422, 100, 700, kZonePast, 1, 6, 833, "22 below"},
        {426, 400, 426, 100, 700, kZonePast, 1, 10, 500, "26 below"},
        {466, 400, 466, 100, 700, kZonePast, 1, 50, 100, "66 below"},
        {334, 400, 334, 100, 700, kZoneBefore, 1, 50, 100, "66 above"},
        {516, 400, 516, 100, 700, kZonePast, 1, 100, 50, "116 below"},
        {916, 400, 916, 100, 1000, kZonePast, 1, 500, 10, "516 below"},
        {5400, 400, 500, 100, 700, kZonePast, 1, 4984, 1, "very far right, horizontal"},
        {60, 400, 60, 100, 700, kZoneBefore, 2, 1000, 5, "above the target"},
        {720, 400, 720, 100, 700, kZonePast, 2, 1000, 5, "below the target"},
        {700, 400, 700, 100, 700, kZonePast, 1, 284, 17, "on the bottom edge: inside"},
        {701, 400, 701, 100, 700, kZonePast, 2, 1000, 5, "one past the bottom edge"},
        {100, 400, 100, 100, 700, kZoneBefore, 1, 284, 17, "on the top edge: inside"},
        {99, 400, 99, 100, 700, kZoneBefore, 2, 1000, 5, "one above the top edge"},
        {466, 400, 50, 100, 700, kZonePast, 2, 1000, 5,
         "horizontal session, cursor above the target"},
        {466, 400, 300, 100, 700, kZonePast, 1, 50, 100,
         "horizontal session, cursor within the target's height"},
        {400, 400, 50, 100, 700, kZoneDead, 2, 0, 0, "dead zone above the target"},
    };
    for (const StepCase& c : cases) {
        AutoscrollStep step = PlanAutoscrollStep(c.cursor, c.origin, c.cursorY, c.top, c.bottom);
        EXPECT_EQ(c.zone, step.zone) << c.why;
        EXPECT_EQ(c.lines, step.lines) << c.why;
        EXPECT_EQ(c.distance, step.distance) << c.why;
        EXPECT_EQ(c.interval, step.interval) << c.why;
    }
}

struct TimingCase {
    uint32_t now, lastStepDue, interval;
    AutoscrollTiming timing;
    const char* why;
};

TEST(TimeAutoscrollStep, TimesEachStepFromTheLastDueTimeAndRestartsAfterAStall) {
    const TimingCase cases[] = {
        {999, 0, 1000, {0, 0, 1}, "first step, before a second has passed"},
        {4999, 4000, 1000, {0, 4000, 1}, "one millisecond short"},
        {4000, 4000, 10, {0, 4000, 10}, "just stepped: a whole interval to wait"},
        {5000, 4000, 1000, {1, 5000, 1000}, "exactly the interval"},
        // Sent late, the next step still falls due a whole interval after
        // this one was due, not after it was sent.
        {4013, 4000, 10, {1, 4010, 7}, "three milliseconds late"},
        {4020, 4000, 10, {1, 4010, 0}, "late by one interval: the next is due at once"},
        {4021, 4000, 10, {1, 4021, 10}, "a stall of more than one interval starts again"},
        {104000, 4000, 10, {1, 104000, 10}, "a session long after the last one"},
        {4005, 4000, 5, {1, 4005, 5}, "the fastest interval"},
        {4005, 4000, 1000, {0, 4000, 995}, "slower than the step before: waits longer"},
        {0x00000010u, 0xFFFFFF00u, 1000, {0, 0xFFFFFF00u, 728}, "272 ms across the wrap"},
        {0x000002E8u, 0xFFFFFF00u, 1000, {1, 0x000002E8u, 1000}, "1000 ms across the wrap"},
    };
    for (const TimingCase& c : cases) {
        AutoscrollTiming timing = TimeAutoscrollStep(c.now, c.lastStepDue, c.interval);
        EXPECT_EQ(c.timing.due, timing.due) << c.why;
        EXPECT_EQ(c.timing.stepDue, timing.stepDue) << c.why;
        EXPECT_EQ(c.timing.wait, timing.wait) << c.why;
    }
}

// Steps at a steady rate keep to it over many intervals, each sent a little
// late: the count of steps follows the time, not the time plus the lateness.
TEST(TimeAutoscrollStep, KeepsTheRateWhenEveryStepIsSentLate) {
    uint32_t lastStepDue = 0;
    int steps = 0;
    for (uint32_t now = 0; now <= 10002; now += 3) {
        AutoscrollTiming timing = TimeAutoscrollStep(now, lastStepDue, 10);
        if (timing.due) {
            ++steps;
            lastStepDue = timing.stepDue;
        }
    }
    EXPECT_EQ(1000, steps);
}

TEST(KeepsMarkerWhileScrolling, OnlyBelowFiftyPixelsOfDistance) {
    const struct {
        int distance, kept;
    } cases[] = {{5, 1}, {49, 1}, {50, 0}, {1000, 0}};
    for (const auto& c : cases)
        EXPECT_EQ(c.kept, KeepsMarkerWhileScrolling(c.distance)) << c.distance;
}
