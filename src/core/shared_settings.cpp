#include "core/shared_settings.h"

SharedSettings g_shared __attribute__((section(".share"), shared)) = {
    0,           // hook
    {},          // tables: empty
    1,           // inWindow
    1,           // wheelDown
    0,           // noWheelWindow
    "",          // configPath
    0,           // settingsDialogOpen
    0,           // settingsDialog
    0,           // isNT
    "",          // helpPath
    {},          // globalKeys
    0,           // globalKeysLoaded
    0,           // keyBindingsGeneration
};
