#include "call_site.h"

namespace {

const uint8_t kCallRel32 = 0xE8;
const uint8_t kGroup5 = 0xFF;
const int kCallIndirect = 2;  // the reg field of FF that means call

// Length of the FF /2 instruction whose ModRM byte is modrm and whose SIB
// byte (when there is one) is sib, or 0 when modrm does not mean call.
size_t IndirectCallLength(uint8_t modrm, uint8_t sib) {
    int mod = modrm >> 6, reg = (modrm >> 3) & 7, rm = modrm & 7;
    if (reg != kCallIndirect) return 0;
    switch (mod) {
    case 0:
        if (rm == 5) return 6;                      // [disp32]
        if (rm == 4) return (sib & 7) == 5 ? 7 : 3; // SIB, with disp32 when base is 5
        return 2;
    case 1:
        return rm == 4 ? 4 : 3;                     // disp8
    case 2:
        return rm == 4 ? 7 : 6;                     // disp32
    default:
        return 2;                                   // register
    }
}

}  // namespace

int EndsWithCall(const uint8_t before[kLongestCall]) {
    const uint8_t* end = before + kLongestCall;
    if (end[-5] == kCallRel32) return 1;
    for (size_t length = 2; length <= kLongestCall; ++length) {
        const uint8_t* start = end - length;
        if (start[0] != kGroup5) continue;
        uint8_t sib = length > 2 ? start[2] : 0;
        if (IndirectCallLength(start[1], sib) == length) return 1;
    }
    return 0;
}
