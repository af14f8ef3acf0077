#include "keys/key_event_form.h"

#include <gtest/gtest.h>

struct KeyEventFormCase {
    int vk, leftHeld, isNT;
    int sentVk;
    uint32_t flags;  // of the press; the release adds kKeyEventKeyUp
    const char* why;
};

TEST(ChooseKeyEventForm, SendsTheRightHandModifierOnlyOnNTWithoutTheLeftKey) {
    const int kVkUp = 0x26, kVkNext = 0x22, kVkLShift = 0xA0, kVkRControl = 0xA3;
    const KeyEventFormCase cases[] = {
        {kVkShift, 0, 1, kVkRightShift, kKeyEventExtendedKey, "right Shift alone on NT"},
        {kVkControl, 0, 1, kVkControl, kKeyEventExtendedKey, "right Ctrl alone on NT"},
        {kVkMenu, 0, 1, kVkMenu, kKeyEventExtendedKey, "right Alt alone on NT"},
        {kVkShift, 1, 1, kVkShift, 0, "left Shift held on NT"},
        {kVkControl, 1, 1, kVkControl, 0, "left Ctrl held on NT"},
        {kVkMenu, 1, 1, kVkMenu, 0, "left Alt held on NT"},
        {kVkShift, 0, 0, kVkShift, 0, "right Shift alone on Windows 95"},
        {kVkControl, 0, 0, kVkControl, 0, "right Ctrl alone on Windows 95"},
        {kVkMenu, 0, 0, kVkMenu, 0, "right Alt alone on Windows 95"},
        {kVkUp, 1, 1, kVkUp, 0, "an arrow is never extended"},
        {kVkNext, 1, 1, kVkNext, 0, "Page Down is never extended"},
        {kVkNext, 0, 1, kVkNext, 0, "only modifiers take the right-hand form"},
        {kVkLShift, 0, 1, kVkLShift, 0, "left/right codes are sent as given"},
        {kVkRControl, 0, 1, kVkRControl, 0, "left/right codes are sent as given"},
    };
    for (const KeyEventFormCase& c : cases) {
        KeyEventForm press = ChooseKeyEventForm(c.vk, c.leftHeld, c.isNT, 0);
        KeyEventForm release = ChooseKeyEventForm(c.vk, c.leftHeld, c.isNT, 1);
        EXPECT_EQ(c.sentVk, press.vk) << c.why;
        EXPECT_EQ(c.flags, press.flags) << c.why;
        EXPECT_EQ(c.sentVk, release.vk) << c.why;
        EXPECT_EQ(c.flags | kKeyEventKeyUp, release.flags) << c.why;
    }
}
