#include "core/cross_bitness_state.h"

#include <string.h>

void InitCrossBitnessState(CrossBitnessState* state) {
    memset(state, 0, sizeof *state);
    state->inWindow = 1;
    state->wheelDown = 1;
}

uint64_t StoredWindowValue(uintptr_t window) {
    return (uint64_t)(int64_t)(int32_t)(uint32_t)window;
}

uintptr_t WindowFromStoredValue(uint64_t stored) {
    return (uintptr_t)(intptr_t)(int32_t)(uint32_t)stored;
}
