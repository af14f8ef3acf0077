// What the 32-bit and the 64-bit library must agree on, in a named file
// mapping that processes of both bitnesses map: the settings dialog that is
// open anywhere, the four switches, the settings generation and the pause.
// Its layout is the same in both builds: fixed-width fields only, a window
// handle as a 64-bit number, and no padding. The layout's number is part of the
// mapping's name: a library image of another layout, still loaded after an
// upgrade, maps a mapping of its own and never reads this one. Everything
// that stays within one bitness lives in the ".share" segment
// (shared_settings.h).
#pragma once
#include <stddef.h>
#include <stdint.h>

#pragma pack(push, 4)
struct CrossBitnessState {
    uint64_t settingsDialog;     // the open settings dialog's window, 0 when none
    int32_t settingsDialogOpen;  // 1 while a settings dialog is open in any process
    int32_t inWindow;            // 1: the wheel acts only with the cursor inside the target
    int32_t wheelDown;           // nonzero: a middle-button press may start autoscroll
    int32_t noWheelWindow;       // origin marker display switch of autoscroll
    // Advances whenever a settings dialog of either bitness has saved the
    // configuration file; a bitness whose tables were read under another
    // value reads the file again.
    uint32_t settingsGeneration;
    // 1: the library scrolls a notch even when the program has scrolled by
    // itself, as programs that knew nothing of the wheel needed it.
    int32_t doubleScroll;
    // kCrossBitnessFilled once the defaults below are in: a new mapping is
    // all zero, and the first library to find it so fills it, whichever
    // process created it.
    uint32_t filled;
    // 1 while the user has paused the system from the host's menu: every
    // message passes as without the library, in every process of both
    // bitnesses.
    int32_t paused;
};
#pragma pack(pop)

// One name for both libraries of this layout, in the session's own
// namespace; a change of the layout takes the next number.
#define CROSS_BITNESS_MAPPING_NAME "Local\\VELAROLL cross-bitness state, layout 3"

enum : uint32_t { kCrossBitnessFilling = 1, kCrossBitnessFilled = 2 };

static_assert(sizeof(CrossBitnessState) == 40, "the mapping's size");
static_assert(offsetof(CrossBitnessState, settingsDialog) == 0, "settingsDialog");
static_assert(offsetof(CrossBitnessState, settingsDialogOpen) == 8, "settingsDialogOpen");
static_assert(offsetof(CrossBitnessState, inWindow) == 12, "inWindow");
static_assert(offsetof(CrossBitnessState, wheelDown) == 16, "wheelDown");
static_assert(offsetof(CrossBitnessState, noWheelWindow) == 20, "noWheelWindow");
static_assert(offsetof(CrossBitnessState, settingsGeneration) == 24, "settingsGeneration");
static_assert(offsetof(CrossBitnessState, doubleScroll) == 28, "doubleScroll");
static_assert(offsetof(CrossBitnessState, filled) == 32, "filled");
static_assert(offsetof(CrossBitnessState, paused) == 36, "paused");

// What a new mapping holds, and what the stand-in of a process that cannot
// map it starts with: no dialog open, InWindow and WheelDown on,
// NoWheelWindow and DoubleScroll off, not paused.
constexpr CrossBitnessState kCrossBitnessDefaults = {
    .settingsDialog = 0,
    .settingsDialogOpen = 0,
    .inWindow = 1,
    .wheelDown = 1,
    .noWheelWindow = 0,
    .settingsGeneration = 0,
    .doubleScroll = 0,
    .filled = kCrossBitnessFilled,
    .paused = 0,
};

// A window handle as both bitnesses store it: its 32 significant bits,
// sign-extended, the way a 64-bit program widens a 32-bit program's handle.
uint64_t StoredWindowValue(uintptr_t window);
// The handle of this bitness for a stored value.
uintptr_t WindowFromStoredValue(uint64_t stored);
