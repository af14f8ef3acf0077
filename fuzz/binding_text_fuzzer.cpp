// Reading key binding text, unsigned as the key tables read it and signed
// as the key settings dialog does: any bytes, checked against the C
// library's own hexadecimal reading, widened to 64 bits and then fitted
// into 32.
//
// Input: the text.
#include <errno.h>
#include <stdlib.h>
#include <string.h>

#include "fuzz_input.h"
#include "keys/binding_text.h"

static bool IsSpace(char c) {
    return c == ' ' || (c >= '\t' && c <= '\r');
}

static void ExpectedReading(const char* text, HexReading* expected) {
    const char* p = text;
    while (IsSpace(*p)) ++p;
    expected->negative = *p == '-';
    if (*p == '+' || *p == '-') ++p;
    expected->magnitude = 0;
    expected->overflow = 0;
    // The library function would take a second sign or more white space.
    if (IsSpace(*p) || *p == '+' || *p == '-') return;
    errno = 0;
    unsigned long long value = strtoull(p, 0, 16);
    if (errno == ERANGE || value > 0xFFFFFFFFull) {
        expected->overflow = 1;
        expected->magnitude = 0xFFFFFFFFu;
    } else {
        expected->magnitude = (uint32_t)value;
    }
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzInput in = {data, size};
    char text[512];
    TakeText(&in, text, sizeof text);

    HexReading reading, expected;
    ReadHexText(text, &reading);
    ExpectedReading(text, &expected);
    FUZZ_CHECK(reading.magnitude == expected.magnitude, "the digits' value");
    FUZZ_CHECK(reading.negative == expected.negative, "a leading minus");
    FUZZ_CHECK(reading.overflow == expected.overflow, "too many digits for 32 bits");

    const uint32_t value = ReadUnsignedHex(text);
    if (expected.overflow) FUZZ_CHECK(value == 0xFFFFFFFFu, "too large reads as all ones");
    else if (expected.negative) FUZZ_CHECK(value == 0u - expected.magnitude, "a minus negates");
    else FUZZ_CHECK(value == expected.magnitude, "the unsigned value");

    long long wide = strtoll(text, 0, 16);
    if (wide > INT32_MAX) wide = INT32_MAX;
    if (wide < INT32_MIN) wide = INT32_MIN;
    FUZZ_CHECK(ReadSignedHex(text) == (int32_t)wide,
               "the signed value, too large or too small held at the ends of the range");
    return 0;
}
