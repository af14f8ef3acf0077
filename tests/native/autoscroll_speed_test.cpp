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

struct DueCase {
    uint32_t now, lastStep, interval;
    int due;
    const char* why;
};

TEST(IsAutoscrollStepDue, CountsTheIntervalFromTheLastStep) {
    const DueCase cases[] = {
        {1000, 0, 1000, 1, "first step of a process, a second after start"},
        {999, 0, 1000, 0, "first step, before a second has passed"},
        {5000, 4000, 1000, 1, "exactly the interval"},
        {4999, 4000, 1000, 0, "one millisecond short"},
        {4005, 4000, 5, 1, "the fastest interval"},
        {0x00000010u, 0xFFFFFF00u, 1000, 0, "272 ms across the wrap"},
        {0x000002E8u, 0xFFFFFF00u, 1000, 1, "1000 ms across the wrap"},
        {0xFFFFFF10u, 0xFFFFFF00u, 1000, 0, "16 ms before the wrap"},
    };
    for (const DueCase& c : cases)
        EXPECT_EQ(c.due, IsAutoscrollStepDue(c.now, c.lastStep, c.interval)) << c.why;
}

TEST(KeepsMarkerWhileScrolling, OnlyBelowFiftyPixelsOfDistance) {
    const struct {
        int distance, kept;
    } cases[] = {{5, 1}, {49, 1}, {50, 0}, {1000, 0}};
    for (const auto& c : cases)
        EXPECT_EQ(c.kept, KeepsMarkerWhileScrolling(c.distance)) << c.distance;
}
