// What every fuzz target shares: reading the fuzzer's bytes as the parts of
// one test input, choosing the code page's lead bytes, and stopping with a
// message when a property fails, which the fuzzer takes as a crash.
#pragma once
#include <stddef.h>
#include <stdint.h>

#include "core/path_split.h"

struct FuzzInput {
    const uint8_t* data;
    size_t size;
};

// The next byte, or 0 once the input is used up.
uint8_t TakeByte(FuzzInput* in);
// The next four bytes as a little-endian integer; missing bytes read as 0.
uint32_t TakeUint32(FuzzInput* in);
// The bytes up to the next NUL (which is consumed) or the end into text,
// with a NUL; bytes past the first max - 1 are dropped. Returns the length.
size_t TakeText(FuzzInput* in, char* text, size_t max);

// Picks the lead-byte test from the input's first byte: even gives code
// page 932 (0x81-0x9F, 0xE0-0xFC), odd a set that the next 32 bytes choose,
// one bit per byte value. Returns the test to hand to the routines.
LeadByteTest TakeLeadByteSet(FuzzInput* in);
int IsCp932LeadByte(unsigned char byte);

// Reports a failed property with the input's context and aborts.
#define FUZZ_CHECK(condition, what)                                    \
    do {                                                               \
        if (!(condition)) FuzzCheckFailed(__FILE__, __LINE__, #condition, what); \
    } while (0)
[[noreturn]] void FuzzCheckFailed(const char* file, int line, const char* condition,
                                  const char* what);
