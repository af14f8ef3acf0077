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

// A run of wheel messages through one thread's remainder of one sense: the
// notch each message completes, and what stays gathered after the last.
struct RemainderCase {
    const char* why;
    struct Message {
        int delta;
        uintptr_t window;
        int notch;
    } messages[6];
    int count;
    int32_t sumAfter;
};

const uintptr_t kViewA = 0x1A2, kViewB = 0x2B4;

TEST(AddWheelDelta, FragmentsAddUpToNotchesForOneWindowAndOneDirection) {
    const RemainderCase cases[] = {
        {"four of -30 make one notch down",
         {{-30, kViewA, 0}, {-30, kViewA, 0}, {-30, kViewA, 0}, {-30, kViewA, -1}}, 4, 0},
        {"a lone -30 makes none", {{-30, kViewA, 0}}, 1, -30},
        {"three of +40 make one notch up",
         {{40, kViewA, 0}, {40, kViewA, 0}, {40, kViewA, 1}}, 3, 0},
        {"a completed notch keeps the rest",
         {{100, kViewA, 0}, {50, kViewA, 1}, {90, kViewA, 1}}, 3, 0},
        {"the rest counts toward the next notch", {{100, kViewA, 0}, {50, kViewA, 1}}, 2, 30},
        {"a reversal drops what was gathered",
         {{-90, kViewA, 0}, {30, kViewA, 0}, {-30, kViewA, 0}, {-90, kViewA, -1}}, 4, 0},
        {"another window drops what was gathered",
         {{-90, kViewA, 0}, {-90, kViewB, 0}, {-30, kViewB, -1}}, 3, 0},
        {"a whole notch clears the remainder, whatever its size",
         {{-90, kViewA, 0}, {240, kViewA, 1}, {-30, kViewA, 0}}, 3, -30},
        {"a whole notch is one even against the direction gathered",
         {{90, kViewA, 0}, {-120, kViewA, -1}, {90, kViewA, 0}}, 3, 90},
        {"the largest deltas are one notch each", {{32767, kViewA, 1}, {-32768, kViewA, -1}}, 2, 0},
        {"119 is a fragment, 120 a notch", {{119, kViewA, 0}, {1, kViewA, 1}, {120, kViewA, 1}},
         3, 0},
    };
    for (const RemainderCase& c : cases) {
        WheelRemainder remainder = {0, 0};
        for (int i = 0; i < c.count; ++i) {
            WheelStep step = AddWheelDelta(&remainder, c.messages[i].delta, c.messages[i].window);
            EXPECT_EQ(c.messages[i].notch, step.notch) << c.why << ", message " << i;
        }
        EXPECT_EQ(c.sumAfter, remainder.sum) << c.why;
    }
}

TEST(AddWheelDelta, SaysWhenWhatWasGatheredNoLongerCounts) {
    struct DropCase {
        int32_t sum;
        uintptr_t window;
        int delta;
        uintptr_t messageWindow;
        int dropped;
        const char* why;
    } cases[] = {
        {-60, kViewA, -30, kViewA, 0, "same window, same direction"},
        {0, kViewA, 30, kViewA, 0, "nothing gathered, same window"},
        {-60, kViewA, 30, kViewA, 1, "reversal"},
        {-60, kViewA, -30, kViewB, 1, "another window"},
        {0, kViewA, -30, kViewB, 1, "another window, nothing gathered"},
        {0, 0, -30, kViewA, 1, "the thread's first message"},
        {-60, kViewA, -120, kViewA, 1, "a whole notch starts afresh"},
    };
    for (const DropCase& c : cases) {
        WheelRemainder remainder = {c.sum, c.window};
        EXPECT_EQ(c.dropped, AddWheelDelta(&remainder, c.delta, c.messageWindow).dropped) << c.why;
    }
}

TEST(ChooseNotchSteps, TheClassRuleElseTheSystemSettingHeldToOneToNine) {
    struct StepsCase {
        int sense, ruleLines, answered;
        uint32_t value;
        int count, page;
        const char* why;
    } cases[] = {
        {kWheelVertical, 5, 1, 7, 5, 0, "a class rule wins over the setting"},
        {kWheelVertical, 1, 1, kWheelPageScroll, 1, 0, "a class rule wins over page mode"},
        {kWheelHorizontal, 2, 1, 7, 2, 0, "a class rule counts for the tilt too"},
        {kWheelVertical, 0, 1, 3, 3, 0, "the system's default of 3"},
        {kWheelVertical, 0, 1, 7, 7, 0, "7 lines"},
        {kWheelVertical, 0, 1, 0, 1, 0, "0 is held at 1"},
        {kWheelVertical, 0, 1, 10, 9, 0, "10 is held at 9"},
        {kWheelVertical, 0, 1, 0xFFFFFFFEu, 9, 0, "just below page mode is held at 9"},
        {kWheelVertical, 0, 1, kWheelPageScroll, 1, 1, "one screen at a time: one page"},
        {kWheelVertical, 0, 0, 7, 3, 0, "the call failed: 3"},
        {kWheelHorizontal, 0, 1, 5, 5, 0, "5 characters"},
        {kWheelHorizontal, 0, 1, kWheelPageScroll, 9, 0, "no page mode sideways"},
        {kWheelHorizontal, 0, 0, 5, 3, 0, "the tilt's call failed: 3"},
    };
    for (const StepsCase& c : cases) {
        NotchSteps steps = ChooseNotchSteps(c.sense, c.ruleLines, c.answered, c.value);
        EXPECT_EQ(c.count, steps.count) << c.why;
        EXPECT_EQ(c.page, steps.page) << c.why;
    }
}

TEST(NotchScrollCode, UpIsTowardTheTopAndRightTowardTheEnd) {
    // SB_LINEUP/SB_LINELEFT 0, SB_LINEDOWN/SB_LINERIGHT 1, SB_PAGEUP/SB_PAGELEFT 2,
    // SB_PAGEDOWN/SB_PAGERIGHT 3.
    struct CodeCase {
        int sense, up, page;
        uint32_t code;
        int lowersTrackbar;
    } cases[] = {
        {kWheelVertical, 1, 0, 0, 1},   {kWheelVertical, 0, 0, 1, 0},
        {kWheelVertical, 1, 1, 2, 1},   {kWheelVertical, 0, 1, 3, 0},
        {kWheelHorizontal, 1, 0, 1, 0}, {kWheelHorizontal, 0, 0, 0, 1},
        {kWheelHorizontal, 1, 1, 3, 0}, {kWheelHorizontal, 0, 1, 2, 1},
    };
    for (const CodeCase& c : cases) {
        uint32_t code = NotchScrollCode(c.sense, c.up, c.page);
        EXPECT_EQ(c.code, code) << "sense " << c.sense << " up " << c.up << " page " << c.page;
        EXPECT_EQ(c.lowersTrackbar, LowersTrackbar(code)) << "code " << code;
    }
}

TEST(ChooseStartWindow, FocusFirstElseTheMessagesWindowAndItWhenTheSystemRoutesByThePointer) {
    const uintptr_t kFocus = 0x301, kUnder = 0x402;
    struct StartCase {
        uintptr_t focus, own;
        int routing;
        uintptr_t start;
        const char* why;
    } cases[] = {
        {kFocus, kFocus, kWheelRoutingUnknown, kFocus, "the focus window got the notch"},
        {kFocus, kUnder, kWheelRoutingUnknown, kFocus, "the call failed: the focus"},
        {kFocus, kUnder, 0, kFocus, "the system routes to the focus"},
        {kFocus, kUnder, 1, kUnder, "hybrid routing: the window under the pointer"},
        {kFocus, kUnder, 2, kUnder, "routing by the pointer"},
        {kFocus, kUnder, 3, kFocus, "a routing value of no meaning: the focus"},
        {kFocus, 0, 2, kFocus, "a thread message or another thread's window"},
        {0, kUnder, kWheelRoutingUnknown, kUnder, "no focus: the message's window"},
        {0, kUnder, 0, kUnder, "no focus, whatever the routing"},
        {0, 0, 2, 0, "no focus and no window of this thread: nothing"},
    };
    for (const StartCase& c : cases)
        EXPECT_EQ(c.start, ChooseStartWindow(c.focus, c.own, c.routing)) << c.why;
}

TEST(LibraryScrollsHeldNotch, NotWhenTheProgramHasMovedThePositionItself) {
    struct HeldCase {
        int readBefore;
        int32_t before;
        int readAfter;
        int32_t after;
        int scrolls;
        const char* why;
    } cases[] = {
        {1, 10, 1, 10, 1, "the program left it: the library scrolls"},
        {1, 10, 1, 13, 0, "the program scrolled down by itself"},
        {1, 10, 1, 7, 0, "the program scrolled up by itself"},
        {1, 0, 1, 0, 1, "at the top, nothing moved"},
        {0, 0, 1, 13, 1, "unreadable before: as always"},
        {1, 10, 0, 0, 1, "unreadable after: as always"},
    };
    for (const HeldCase& c : cases)
        EXPECT_EQ(c.scrolls, LibraryScrollsHeldNotch(c.readBefore, c.before, c.readAfter, c.after))
            << c.why;
}
