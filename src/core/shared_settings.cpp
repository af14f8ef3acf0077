#include "core/shared_settings.h"

SharedSettings g_shared __attribute__((section(".share"), shared)) = {
    0,           // hook
    {},          // tables: empty
    "",          // configPath
    0,           // isNT
    "",          // helpPath
    {},          // globalKeys
    0,           // globalKeysLoaded
    0,           // keyBindingsGeneration
    0,           // loadedSettingsGeneration
    {0, 0, 1, 1, 0, 0, 0},  // ownBitnessState: no dialog, InWindow and WheelDown on
};
