// VELAROLL.DLL loaded as a host loads it: the shared segment, the exports.
#include <gtest/gtest.h>
#include <windows.h>

#include "library_image.h"

TEST(SharedSegment, HoldsInitialValuesBeforeInit) {
    LoadedLibrary lib;
    ASSERT_TRUE(LoadVelaroll(&lib));
    const SharedSettings* s = lib.shared;
    EXPECT_EQ(0, (int)(INT_PTR)s->hook);
    EXPECT_EQ(1, s->inWindow);
    EXPECT_EQ(1, s->wheelDown);
    EXPECT_EQ(0, s->noWheelWindow);
    EXPECT_STREQ("", s->configPath);
    EXPECT_EQ(1, s->isNT);
    UnloadVelaroll(&lib);
}
