#include "autoscroll/middle_press.h"

#include <gtest/gtest.h>

#include "core/binding_event.h"

TEST(ChooseMiddleClickEvent, AltWinsOverCtrlAndCtrlOverShift) {
    const struct {
        int shift, ctrl, alt, event;
    } cases[] = {
        {0, 0, 0, kEventMClick},     {1, 0, 0, kEventShiftMClick}, {0, 1, 0, kEventCtrlMClick},
        {0, 0, 1, kEventAltMClick},  {1, 1, 0, kEventCtrlMClick},  {1, 0, 1, kEventAltMClick},
        {0, 1, 1, kEventAltMClick},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.event, ChooseMiddleClickEvent(c.shift, c.ctrl, c.alt))
            << "shift " << c.shift << " ctrl " << c.ctrl << " alt " << c.alt;
    EXPECT_STREQ("MCLICK", kBindingEventNames[ChooseMiddleClickEvent(0, 0, 0)]);
    EXPECT_STREQ("CTRLMCLICK", kBindingEventNames[ChooseMiddleClickEvent(1, 1, 0)]);
    EXPECT_STREQ("ALTMCLICK", kBindingEventNames[ChooseMiddleClickEvent(1, 0, 1)]);
    EXPECT_STREQ("SHIFTMCLICK", kBindingEventNames[ChooseMiddleClickEvent(1, 0, 0)]);
}

TEST(IsReleaseAwayFromOrigin, EndsOnlyFourPixelsOrMoreAway) {
    const struct {
        int dx, dy, away;
    } cases[] = {
        {0, 0, 0},  {3, 0, 0},  {-3, 0, 0}, {0, 3, 0},  {0, -3, 0}, {3, -3, 0},
        {4, 0, 1},  {-4, 0, 1}, {0, 4, 1},  {0, -4, 1}, {2, 9, 1},  {-100, 1, 1},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.away, IsReleaseAwayFromOrigin(300 + c.dx, 200 + c.dy, 300, 200))
            << "dx " << c.dx << " dy " << c.dy;
}
