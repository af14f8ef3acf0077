#include "keys/modifier_repeat_decision.h"

#include <gtest/gtest.h>

#include "keys/key_event_form.h"

struct HideCase {
    SynthesisState state;
    uintptr_t vk;
    uint32_t time;
    int hidden;
    const char* why;
};

TEST(IsModifierRepeatToHide, HidesLackedModifiersStampedWithinTheSynthesis) {
    const int kVkLControl = 0xA2, kVkRControl = 0xA3, kVkLMenu = 0xA4, kVkA = 0x41;
    //                                guard shift ctrl alt  start  keySent
    const SynthesisState lacksCtrl = {0, 0, 1, 0, 1000, 1010};
    const SynthesisState lacksAll = {0, 1, 1, 1, 1000, 1010};
    const SynthesisState carriesAll = {0, 0, 0, 0, 1000, 1010};
    const SynthesisState off = {0, 1, 1, 1, 0, 1010};
    const SynthesisState wrapping = {0, 1, 1, 1, 0xFFFFFFF8u, 5};
    const HideCase cases[] = {
        {lacksCtrl, kVkControl, 1000, 1, "at the start tick"},
        {lacksCtrl, kVkControl, 1005, 1, "between the ticks"},
        {lacksCtrl, kVkControl, 1010, 1, "at the key-sent tick"},
        {lacksCtrl, kVkControl, 1011, 0, "one millisecond after the key-sent tick"},
        {lacksCtrl, kVkControl, 999, 0, "one millisecond before the start tick"},
        {lacksCtrl, kVkShift, 1005, 0, "a modifier the binding carries"},
        {lacksCtrl, kVkMenu, 1005, 0, "a modifier the binding carries"},
        {lacksCtrl, kVkLControl, 1005, 0, "left code, not the generic one"},
        {lacksCtrl, kVkRControl, 1005, 0, "right code, not the generic one"},
        {lacksAll, kVkShift, 1005, 1, "lacked Shift"},
        {lacksAll, kVkMenu, 1005, 1, "lacked Alt"},
        {lacksAll, kVkLMenu, 1005, 0, "left Alt code"},
        {lacksAll, kVkA, 1005, 0, "not a modifier"},
        {carriesAll, kVkShift, 1005, 0, "the binding carries every modifier"},
        {carriesAll, kVkControl, 1005, 0, "the binding carries every modifier"},
        {off, kVkControl, 1005, 0, "start tick 0: filter off"},
        {off, kVkControl, 0, 0, "start tick 0: filter off, even at time 0"},
        {wrapping, kVkControl, 0xFFFFFFF8u, 1, "window across the wrap: start"},
        {wrapping, kVkControl, 0xFFFFFFFFu, 1, "window across the wrap: before it"},
        {wrapping, kVkControl, 0, 1, "window across the wrap: at it"},
        {wrapping, kVkControl, 5, 1, "window across the wrap: key-sent tick"},
        {wrapping, kVkControl, 6, 0, "window across the wrap: after it"},
        {wrapping, kVkControl, 0xFFFFFFF7u, 0, "window across the wrap: before the start"},
    };
    for (const HideCase& c : cases)
        EXPECT_EQ(c.hidden, IsModifierRepeatToHide(&c.state, c.vk, c.time))
            << c.why << " (vk " << c.vk << ", time " << c.time << ")";
}

struct ExpiryCase {
    uint32_t time, keySentTick;
    int expires;
};

TEST(ModifierFilterExpires, AfterTheKeySentTickAcrossTheWrap) {
    const ExpiryCase cases[] = {
        {1010, 1010, 0}, {1011, 1010, 1}, {1000, 1010, 0},
        {0, 0xFFFFFFFFu, 1}, {0xFFFFFFFFu, 5, 0}, {6, 5, 1},
    };
    for (const ExpiryCase& c : cases)
        EXPECT_EQ(c.expires, ModifierFilterExpires(c.time, c.keySentTick))
            << "time " << c.time << " key-sent " << c.keySentTick;
}
