#include "core/cross_bitness_mapping.h"

#include "core/shared_settings.h"

// One name for both libraries, in the session's own namespace.
static const char kCrossBitnessMappingName[] = "Local\\VELAROLL cross-bitness state";

CrossBitnessState* g_crossBitness = &g_shared.ownBitnessState;
static HANDLE g_mapping = 0;

void MapCrossBitnessState(void) {
    HANDLE mapping = CreateFileMappingA(INVALID_HANDLE_VALUE, 0, PAGE_READWRITE, 0,
                                        sizeof(CrossBitnessState), kCrossBitnessMappingName);
    if (!mapping) return;
    int existed = GetLastError() == ERROR_ALREADY_EXISTS;
    void* view = MapViewOfFile(mapping, FILE_MAP_READ | FILE_MAP_WRITE, 0, 0,
                               sizeof(CrossBitnessState));
    if (!view) {
        CloseHandle(mapping);
        return;
    }
    if (!existed) *(CrossBitnessState*)view = kCrossBitnessDefaults;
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

uint32_t AdvanceSettingsGeneration(void) {
    return (uint32_t)InterlockedIncrement((LONG volatile*)&g_crossBitness->settingsGeneration);
}
