#include "config/settings_loader.h"

#include <string.h>
#include <windows.h>

#include "config/module_name.h"
#include "core/shared_settings.h"

int g_modeNT = 0;

enum { kClassKeyNamesSize = 8192 };

static int ReadMode(const char* key, int defaultValue) {
    return (int)GetPrivateProfileIntA("mode", key, defaultValue, g_shared.configPath);
}

int LoadSettings(void) {
    ForgetExclusionVerdict();

    // The profile function ends the key names with an extra NUL and cuts
    // them to the buffer, so the list fits the segment's as it comes.
    char exclusionList[kExclusionListSize];
    memset(exclusionList, 0, sizeof exclusionList);
    GetPrivateProfileStringA("exe", 0, "", exclusionList, sizeof exclusionList,
                             g_shared.configPath);

    char classKeys[kClassKeyNamesSize];
    memset(classKeys, 0, sizeof classKeys);
    GetPrivateProfileStringA("class", 0, "", classKeys, sizeof classKeys, g_shared.configPath);

    ClassRule rules[kClassRuleCapacity];
    memset(rules, 0, sizeof rules);
    int count = 0;
    for (const char* key = classKeys; *key != '\0' && count < kClassRuleLimit;
         key += strlen(key) + 1) {
        int value = (int)GetPrivateProfileIntA("class", key, kDefaultLineCount,
                                               g_shared.configPath);
        MakeClassRule(key, value, &rules[count++]);
    }
    PublishSettingsTables(&g_shared.tables, rules, exclusionList);

    g_shared.inWindow = ReadMode("InWindow", 1) != 0 ? 1 : 0;
    g_shared.wheelDown = ReadMode("WheelDown", 1);
    g_shared.noWheelWindow = ReadMode("NoWheelWindow", 0);
    g_modeNT = ReadMode("NT", 0);
    return 1;
}
