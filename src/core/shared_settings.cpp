#include "core/shared_settings.h"

SharedSettings g_shared __attribute__((section(".share"), shared)) = {
    0,           // hook
    // tables: empty, and no [key] entries held until a reload reads them
    {.classRules = {}, .classRuleKeys = {}, .exclusionList = {}, .keySection = {},
     .keySectionCount = {kKeySectionNotHeld, kKeySectionNotHeld}, .generation = 0},
    "",          // configPath
    0,           // isNT
    "",          // helpPath
    {},          // globalKeys
    kNeverRead,  // globalKeysGeneration
    0,           // loadedSettingsGeneration
    kCrossBitnessDefaults,  // ownBitnessState
};
