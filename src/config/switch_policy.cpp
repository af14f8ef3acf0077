#include "config/switch_policy.h"

const char kPolicyKey[] = "Software\\Policies\\VELAROLL";
const char* const kPolicySwitchNames[kPolicySwitchCount] = {"Autoscroll", "InWindow",
                                                            "DoubleScroll"};
const char kNoPauseValue[] = "NoPause";

int ForcedByValue(int present, int isDword, unsigned value) {
    if (!present || !isDword) return kNotForced;
    return value != 0 ? 1 : 0;
}

SwitchPolicy CombinePolicies(const SwitchPolicy* machine, const SwitchPolicy* user) {
    SwitchPolicy combined;
    for (int i = 0; i < kPolicySwitchCount; ++i)
        combined.forced[i] = machine->forced[i] != kNotForced ? machine->forced[i] : user->forced[i];
    combined.pauseForbidden = machine->pauseForbidden || user->pauseForbidden;
    return combined;
}

int PolicySwitchValue(const SwitchPolicy* policy, PolicySwitch which, int fileValue) {
    int forced = policy->forced[which];
    if (forced == kNotForced) return fileValue;
    if (forced == 0) return 0;
    return fileValue != 0 ? fileValue : 1;
}

int IsSwitchForced(const SwitchPolicy* policy, PolicySwitch which) {
    return policy->forced[which] != kNotForced;
}

int PauseAllowed(const SwitchPolicy* policy) { return !policy->pauseForbidden; }
