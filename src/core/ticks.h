// Comparing tick counts and message times, which wrap around every 49.7
// days: the comparisons look at the difference, modulo 2^32, so they keep
// their meaning across the wrap for any two stamps less than 24.8 days apart.
#pragma once
#include <stdint.h>

// 1 when stamp lies after reference.
static inline int TickIsAfter(uint32_t stamp, uint32_t reference) {
    return (int32_t)(stamp - reference) > 0;
}

// 1 when first <= stamp <= last, counting from first.
static inline int TickIsWithin(uint32_t stamp, uint32_t first, uint32_t last) {
    return (uint32_t)(stamp - first) <= (uint32_t)(last - first);
}
