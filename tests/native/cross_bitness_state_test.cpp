#include "core/cross_bitness_state.h"

#include <gtest/gtest.h>

TEST(CrossBitnessDefaults, NoDialogOpenTheSwitchesAtTheirDefaultsAndNotPaused) {
    const CrossBitnessState& state = kCrossBitnessDefaults;
    EXPECT_EQ(0u, state.settingsDialog);
    EXPECT_EQ(0, state.settingsDialogOpen);
    EXPECT_EQ(1, state.inWindow);
    EXPECT_EQ(1, state.wheelDown);
    EXPECT_EQ(0, state.noWheelWindow);
    EXPECT_EQ(0u, state.settingsGeneration);
    EXPECT_EQ(0, state.doubleScroll);
    EXPECT_EQ(2u, state.filled) << "a copy that needs no filling";
    EXPECT_EQ(0, state.paused);
}

// A 32-bit program's handle and a 64-bit program's handle of one window
// differ only in the sign extension of its 32 significant bits.
TEST(StoredWindowValue, KeepsTheSignificantBitsSignExtended) {
    const struct {
        uint64_t window;  // as this (64-bit) build holds it
        uint64_t stored;
    } cases[] = {
        {0, 0},
        {0x0001002Cu, 0x0001002Cu},
        {0x7FFFFFFEu, 0x7FFFFFFEu},
        {0xFFFFFFFFFFFF8002u, 0xFFFFFFFFFFFF8002u},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.stored, StoredWindowValue((uintptr_t)c.window)) << std::hex << c.window;
        EXPECT_EQ((uintptr_t)c.window, WindowFromStoredValue(c.stored)) << std::hex << c.stored;
    }
}

TEST(WindowFromStoredValue, WidensWhatA32BitProgramStored) {
    // A 32-bit program stores 0xFFFF8002 sign-extended; one that wrote the
    // bare 32 bits gives the same window.
    EXPECT_EQ((uintptr_t)0xFFFFFFFFFFFF8002u, WindowFromStoredValue(0xFFFF8002u));
    EXPECT_EQ((uintptr_t)0x0001002Cu, WindowFromStoredValue(0xFFFFFFFF0001002Cu));
}
