#include "fuzz_input.h"

#include <stdio.h>
#include <stdlib.h>
#include <string.h>

uint8_t TakeByte(FuzzInput* in) {
    if (in->size == 0) return 0;
    --in->size;
    return *in->data++;
}

uint32_t TakeUint32(FuzzInput* in) {
    uint32_t value = 0;
    for (int i = 0; i < 4; ++i) value |= (uint32_t)TakeByte(in) << (8 * i);
    return value;
}

size_t TakeText(FuzzInput* in, char* text, size_t max) {
    size_t n = 0;
    while (in->size > 0) {
        uint8_t byte = TakeByte(in);
        if (byte == 0) break;
        if (n + 1 < max) text[n++] = (char)byte;
    }
    text[n] = '\0';
    return n;
}

int IsCp932LeadByte(unsigned char byte) {
    return (byte >= 0x81 && byte <= 0x9F) || (byte >= 0xE0 && byte <= 0xFC);
}

// The routines take a plain function, so the chosen set lives here; each
// input sets it afresh before any routine runs.
static uint8_t g_chosenLeadBytes[32];

static int IsChosenLeadByte(unsigned char byte) {
    return (g_chosenLeadBytes[byte / 8] >> (byte % 8)) & 1;
}

LeadByteTest TakeLeadByteSet(FuzzInput* in) {
    if ((TakeByte(in) & 1) == 0) return IsCp932LeadByte;
    for (int i = 0; i < 32; ++i) g_chosenLeadBytes[i] = TakeByte(in);
    return IsChosenLeadByte;
}

void FuzzCheckFailed(const char* file, int line, const char* condition, const char* what) {
    fprintf(stderr, "%s:%d: property failed: %s (%s)\n", file, line, what, condition);
    abort();
}
