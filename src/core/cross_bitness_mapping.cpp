#include "core/cross_bitness_mapping.h"

#include "core/shared_settings.h"

CrossBitnessState* g_crossBitness = &g_shared.ownBitnessState;
static HANDLE g_mapping = 0;

// The filling takes a few stores; a library that finds another one at it
// waits that long, and far longer only if that process died in between.
enum { kFillWaitMilliseconds = 100 };

// Fills a mapping that nobody has filled yet with the defaults; returns 0
// when another library has begun and does not finish.
static int FillOnce(CrossBitnessState* state) {
    uint32_t* filled = &state->filled;
    uint32_t seen = 0;
    if (__atomic_compare_exchange_n(filled, &seen, kCrossBitnessFilling, false, __ATOMIC_ACQ_REL,
                                    __ATOMIC_ACQUIRE)) {
        CrossBitnessState defaults = kCrossBitnessDefaults;
        defaults.filled = kCrossBitnessFilling;
        *state = defaults;
        __atomic_store_n(filled, kCrossBitnessFilled, __ATOMIC_RELEASE);
        return 1;
    }
    for (int waited = 0; seen != kCrossBitnessFilled; ++waited) {
        if (waited >= kFillWaitMilliseconds) return 0;
        Sleep(1);
        seen = __atomic_load_n(filled, __ATOMIC_ACQUIRE);
    }
    return 1;
}

void MapCrossBitnessState(void) {
    HANDLE mapping = CreateFileMappingA(INVALID_HANDLE_VALUE, 0, PAGE_READWRITE, 0,
                                        sizeof(CrossBitnessState), CROSS_BITNESS_MAPPING_NAME);
    if (!mapping) return;
    void* view = MapViewOfFile(mapping, FILE_MAP_READ | FILE_MAP_WRITE, 0, 0,
                               sizeof(CrossBitnessState));
    if (!view || !FillOnce((CrossBitnessState*)view)) {
        if (view) UnmapViewOfFile(view);
        CloseHandle(mapping);
        return;
    }
    g_mapping = mapping;
    g_crossBitness = (CrossBitnessState*)view;
}

void UnmapCrossBitnessState(void) {
    if (!g_mapping) return;
    CrossBitnessState* view = g_crossBitness;
    g_crossBitness = &g_shared.ownBitnessState;
    UnmapViewOfFile(view);
    CloseHandle(g_mapping);
    g_mapping = 0;
}

HWND OpenSettingsDialogWindow(void) {
    return (HWND)WindowFromStoredValue(g_crossBitness->settingsDialog);
}

void SetOpenSettingsDialogWindow(HWND dialog) {
    g_crossBitness->settingsDialog = StoredWindowValue((uintptr_t)dialog);
}

uint32_t CurrentSettingsGeneration(void) {
    return __atomic_load_n(&g_crossBitness->settingsGeneration, __ATOMIC_ACQUIRE);
}

int SwapPause(int paused) {
    return __atomic_exchange_n(&g_crossBitness->paused, paused, __ATOMIC_ACQ_REL);
}

uint32_t AdvanceSettingsGeneration(void) {
    return (uint32_t)InterlockedIncrement((LONG volatile*)&g_crossBitness->settingsGeneration);
}
