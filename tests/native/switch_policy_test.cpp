#include "config/switch_policy.h"

#include <gtest/gtest.h>

namespace {

SwitchPolicy Policy(int autoscroll, int inWindow, int doubleScroll, int pauseForbidden) {
    SwitchPolicy policy = {{autoscroll, inWindow, doubleScroll}, pauseForbidden};
    return policy;
}
const int N = kNotForced;

TEST(SwitchPolicy, OnlyADwordValueForcesAndAnyNonzeroOneForcesOn) {
    const struct {
        int present, isDword;
        unsigned value;
        int forced;
    } cases[] = {
        {0, 0, 0, N}, {0, 1, 1, N},  // no value
        {1, 0, 1, N},                // a string or binary value of that name
        {1, 1, 0, 0}, {1, 1, 1, 1}, {1, 1, 2, 1}, {1, 1, 0xFFFFFFFFu, 1},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.forced, ForcedByValue(c.present, c.isDword, c.value))
            << c.present << " " << c.isDword << " " << c.value;
}

TEST(SwitchPolicy, TheMachinesForcedSwitchesWinAndTheUsersFillTheRest) {
    const struct {
        SwitchPolicy machine, user, combined;
    } cases[] = {
        {Policy(N, N, N, 0), Policy(N, N, N, 0), Policy(N, N, N, 0)},
        {Policy(0, N, 1, 0), Policy(1, 0, 0, 0), Policy(0, 0, 1, 0)},
        {Policy(N, 1, N, 0), Policy(0, N, N, 0), Policy(0, 1, N, 0)},
        // Either key forbids the pause.
        {Policy(N, N, N, 1), Policy(N, N, N, 0), Policy(N, N, N, 1)},
        {Policy(N, N, N, 0), Policy(N, N, N, 1), Policy(N, N, N, 1)},
    };
    for (const auto& c : cases) {
        SwitchPolicy combined = CombinePolicies(&c.machine, &c.user);
        for (int i = 0; i < kPolicySwitchCount; ++i)
            EXPECT_EQ(c.combined.forced[i], combined.forced[i]) << kPolicySwitchNames[i];
        EXPECT_EQ(c.combined.pauseForbidden, combined.pauseForbidden);
        EXPECT_EQ(!c.combined.pauseForbidden, PauseAllowed(&combined));
    }
}

TEST(SwitchPolicy, AForcedSwitchOverridesTheFileAndKeepsItsOwnOnValue) {
    const struct {
        int forced, fileValue, value, shownDisabled;
    } cases[] = {
        {N, 0, 0, 0}, {N, 1, 1, 0}, {N, 2, 2, 0},
        {0, 0, 0, 1}, {0, 1, 0, 1}, {0, 2, 0, 1},
        {1, 0, 1, 1}, {1, 1, 1, 1}, {1, 2, 2, 1},
    };
    for (const auto& c : cases)
        for (int i = 0; i < kPolicySwitchCount; ++i) {
            SwitchPolicy policy = Policy(N, N, N, 0);
            policy.forced[i] = c.forced;
            EXPECT_EQ(c.value, PolicySwitchValue(&policy, (PolicySwitch)i, c.fileValue))
                << kPolicySwitchNames[i] << " forced " << c.forced << " file " << c.fileValue;
            EXPECT_EQ(c.shownDisabled, IsSwitchForced(&policy, (PolicySwitch)i)) << kPolicySwitchNames[i];
        }
}

TEST(SwitchPolicy, TheValueNamesAreTheOnesTheTemplateSets) {
    EXPECT_STREQ("Software\\Policies\\VELAROLL", kPolicyKey);
    EXPECT_STREQ("Autoscroll", kPolicySwitchNames[kPolicyAutoscroll]);
    EXPECT_STREQ("InWindow", kPolicySwitchNames[kPolicyInWindow]);
    EXPECT_STREQ("DoubleScroll", kPolicySwitchNames[kPolicyDoubleScroll]);
    EXPECT_STREQ("NoPause", kNoPauseValue);
}

}  // namespace
