#include "autoscroll/session_hold.h"

#include <gtest/gtest.h>

TEST(KeepsSessionHold, OnlyWhileTheStartForegroundStaysAndTheCaptureIsTheSessions) {
    const uintptr_t frame = 0x100, other = 0x200, view = 0x300, box = 0x400;
    const struct {
        const char* what;
        SessionHold hold;
        int keeps;
    } cases[] = {
        {"nothing changed", {frame, frame, view, view}, 1},
        {"another program's window in front", {other, frame, view, view}, 0},
        {"no foreground window, as in a switch", {0, frame, view, view}, 0},
        {"a message box of the program took the capture", {frame, frame, box, view}, 0},
        {"the capture released", {frame, frame, 0, view}, 0},
        {"both lost", {other, frame, 0, view}, 0},
        {"no foreground at the start, none now", {0, 0, view, view}, 1},
        {"no window given the capture", {frame, frame, 0, 0}, 0},
    };
    for (const auto& c : cases) EXPECT_EQ(c.keeps, KeepsSessionHold(&c.hold)) << c.what;
}

TEST(ChooseSessionCapture, TheTargetOfTheSessionsThreadElseTheFocus) {
    const uintptr_t target = 0x100, focus = 0x200;
    const struct {
        const char* what;
        uint32_t targetThread;
        uintptr_t capture;
    } cases[] = {
        {"target of the session's thread", 7, target},
        {"target of another thread", 9, focus},
        {"target gone: no thread", 0, focus},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.capture, ChooseSessionCapture(target, c.targetThread, focus, 7)) << c.what;
}
