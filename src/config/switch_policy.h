// The switches an administrator forces through Group Policy: the values
// under HKLM\Software\Policies\VELAROLL and the same key under HKCU, the
// machine's winning where both set one. The library applies them where it
// reads the switches; the host and the settings windows ask the same
// functions what is forced (shown disabled) and whether pause is allowed.
#pragma once

// The policy key, under HKEY_LOCAL_MACHINE and HKEY_CURRENT_USER.
extern const char kPolicyKey[];

// The switches a policy can force, each a REG_DWORD value of the policy key
// named as kPolicySwitchNames says: 0 forces it off, any other value on.
enum PolicySwitch {
    kPolicyAutoscroll,    // "Autoscroll": [mode] WheelDown, the middle press
    kPolicyInWindow,      // "InWindow"
    kPolicyDoubleScroll,  // "DoubleScroll"
    kPolicySwitchCount
};
extern const char* const kPolicySwitchNames[kPolicySwitchCount];
// "NoPause", a REG_DWORD: nonzero, the user may not pause the wheel.
extern const char kNoPauseValue[];

const int kNotForced = -1;

struct SwitchPolicy {
    int forced[kPolicySwitchCount];  // kNotForced, or 0 or 1
    int pauseForbidden;              // 1: no pause
};

// What one registry value forces: kNotForced unless it is there as a
// REG_DWORD (isDword), then 0 or 1.
int ForcedByValue(int present, int isDword, unsigned value);

// The machine's policy with the user's beneath it: each switch the
// machine's forces keeps its value, the others take the user's.
SwitchPolicy CombinePolicies(const SwitchPolicy* machine, const SwitchPolicy* user);

// The value a switch takes: fileValue when the policy does not force it,
// else 0 when forced off, and when forced on fileValue if it is on already
// (its own nonzero value), else 1.
int PolicySwitchValue(const SwitchPolicy* policy, PolicySwitch which, int fileValue);

// 1 when the policy forces the switch: the settings windows show it
// disabled, with the forced value.
int IsSwitchForced(const SwitchPolicy* policy, PolicySwitch which);

// 1 unless the policy forbids the pause: the host then shows no pause item.
int PauseAllowed(const SwitchPolicy* policy);

// Reads both policy keys as they are now; a key or value that is missing
// forces nothing.
void ReadSwitchPolicy(SwitchPolicy* policy);
