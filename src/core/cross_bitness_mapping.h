// The state both bitnesses agree on (cross_bitness_state.h), as this process
// sees it: the named file mapping, mapped at process attach.
#pragma once
#include <stdint.h>
#include <windows.h>

#include "core/cross_bitness_state.h"

// The mapped view; when the mapping cannot be had, this bitness's own copy
// in the ".share" segment, so that the library goes on working for the
// programs of its own bitness.
extern CrossBitnessState* g_crossBitness;

// Process attach: opens the mapping, or creates it with its initial values.
void MapCrossBitnessState(void);
// Process detach.
void UnmapCrossBitnessState(void);

// The settings dialog open in any process of either bitness, 0 when none.
HWND OpenSettingsDialogWindow(void);
void SetOpenSettingsDialogWindow(HWND dialog);

// The settings generation now in force, and its advance after this process
// has saved the configuration file; the advance returns the new value.
uint32_t CurrentSettingsGeneration(void);
uint32_t AdvanceSettingsGeneration(void);

// Whether the user has paused the system: one load, on the hook's path
// only for a message it would act on.
inline int IsPaused(void) {
    return __atomic_load_n(&g_crossBitness->paused, __ATOMIC_RELAXED) != 0;
}
// Sets the pause to paused (0 or 1) and returns what it was.
int SwapPause(int paused);
