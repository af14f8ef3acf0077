#include "dialogs/settings_choices.h"

#include <gtest/gtest.h>

TEST(ShownLineCount, ShowsOnlyOneDigitCounts) {
    const struct {
        int value, shown;
    } cases[] = {
        {0, 0}, {5, 5}, {9, 9}, {10, kNoLineCountShown}, {12, kNoLineCountShown},
        {-1, kNoLineCountShown}, {265, kNoLineCountShown},
    };
    for (const auto& c : cases) EXPECT_EQ(c.shown, ShownLineCount(c.value)) << c.value;
}

TEST(IsExclusionValue, OnlyALowerCaseXReadsAsNotExcluded) {
    const struct {
        const char* value;
        int excluded;
    } cases[] = {
        {"x", 0}, {"xyz", 0}, {"", 1}, {"X", 1}, {"1", 1}, {" x", 1},
    };
    for (const auto& c : cases) EXPECT_EQ(c.excluded, IsExclusionValue(c.value)) << c.value;
}

TEST(IsUsableScrollBar, NeedsAParentAndNoSizeBox) {
    const struct {
        int hasParent;
        unsigned long style;
        int usable;
        const char* why;
    } cases[] = {
        {1, 0x0, 1, "horizontal bar"},
        {1, 0x1, 1, "vertical bar"},
        {1, 0x8, 0, "size box"},
        {1, 0x9, 0, "vertical size box"},
        {1, 0x50000001, 1, "vertical bar with window styles"},
        {1, 0x6, 1, "alignment bits do not count"},
        {0, 0x1, 0, "no parent"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.usable, IsUsableScrollBar(c.hasParent, c.style)) << c.why;
}

TEST(ToggledInWindow, SwitchesBetweenZeroAndOne) {
    EXPECT_EQ(1, ToggledInWindow(0));
    EXPECT_EQ(0, ToggledInWindow(1));
}
