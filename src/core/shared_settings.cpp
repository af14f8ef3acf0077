#include "core/shared_settings.h"

SharedSettings g_shared __attribute__((section(".share"), shared)) = {
    0,           // hook
    {},          // tables: empty
    "",          // configPath
    0,           // isNT
    "",          // helpPath
    {},          // globalKeys
    kNeverRead,  // globalKeysGeneration
    0,           // loadedSettingsGeneration
    kCrossBitnessDefaults,  // ownBitnessState
};
