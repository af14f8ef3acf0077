#include "core/cross_bitness_state.h"

uint64_t StoredWindowValue(uintptr_t window) {
    return (uint64_t)(int64_t)(int32_t)(uint32_t)window;
}

uintptr_t WindowFromStoredValue(uint64_t stored) {
    return (uintptr_t)(intptr_t)(int32_t)(uint32_t)stored;
}
