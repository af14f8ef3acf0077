// Upper-casing module names: any bytes, any set of lead bytes.
//
// Input: the lead-byte set (fuzz_input.h), then the name.
#include <string.h>

#include "config/ansi_upper_case.h"
#include "fuzz_input.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzInput in = {data, size};
    LeadByteTest isLeadByte = TakeLeadByteSet(&in);
    char before[kPathPartSize], text[kPathPartSize];
    const size_t length = TakeText(&in, before, sizeof before);
    memcpy(text, before, length + 1);

    UpperCaseAnsi(text, isLeadByte);
    FUZZ_CHECK(strlen(text) == length, "the byte count stays");
    for (size_t i = 0; i < length; ++i) {
        const unsigned char c = (unsigned char)before[i];
        if (isLeadByte(c)) {
            FUZZ_CHECK(text[i] == before[i], "a lead byte stays");
            if (i + 1 < length) {
                ++i;
                FUZZ_CHECK(text[i] == before[i], "a trail byte stays");
            }
        } else if (c >= 'a' && c <= 'z') {
            FUZZ_CHECK(text[i] == before[i] - 'a' + 'A', "a single-byte small letter is raised");
        } else {
            FUZZ_CHECK(text[i] == before[i], "every other byte stays");
        }
    }

    // A set in which capital letters lead characters (no real code page has
    // one) reads the raised text differently: only other sets are stable.
    for (int c = 'A'; c <= 'Z'; ++c)
        if (isLeadByte((unsigned char)c)) return 0;
    char again[kPathPartSize];
    memcpy(again, text, length + 1);
    UpperCaseAnsi(again, isLeadByte);
    FUZZ_CHECK(memcmp(again, text, length + 1) == 0, "upper-casing twice changes nothing more");
    return 0;
}
