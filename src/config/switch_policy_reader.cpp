#include "config/switch_policy.h"

#include <windows.h>

namespace {

// One DWORD value of an open key: its presence, type and value.
int ForcedByRegistryValue(HKEY key, const char* name) {
    DWORD type = 0, value = 0, size = sizeof value;
    int present = key && RegQueryValueExA(key, name, 0, &type, (BYTE*)&value, &size) == ERROR_SUCCESS &&
                  size == sizeof value;
    return ForcedByValue(present, type == REG_DWORD, value);
}

SwitchPolicy ReadPolicyKey(HKEY root) {
    HKEY key = 0;
    if (RegOpenKeyExA(root, kPolicyKey, 0, KEY_QUERY_VALUE, &key) != ERROR_SUCCESS) key = 0;
    SwitchPolicy policy;
    for (int i = 0; i < kPolicySwitchCount; ++i)
        policy.forced[i] = ForcedByRegistryValue(key, kPolicySwitchNames[i]);
    policy.pauseForbidden = ForcedByRegistryValue(key, kNoPauseValue) == 1;
    if (key) RegCloseKey(key);
    return policy;
}

}  // namespace

void ReadSwitchPolicy(SwitchPolicy* policy) {
    SwitchPolicy machine = ReadPolicyKey(HKEY_LOCAL_MACHINE);
    SwitchPolicy user = ReadPolicyKey(HKEY_CURRENT_USER);
    *policy = CombinePolicies(&machine, &user);
}
