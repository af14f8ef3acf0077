#include "call_site.h"

#include <gtest/gtest.h>
#include <string.h>

// Each case: the bytes that end right before a candidate return address,
// padded in front with bytes that form no call.
TEST(EndsWithCall, KnowsTheCallFormsThatLeaveAReturnAddress) {
    const struct {
        const char* what;
        uint8_t tail[kLongestCall];
        size_t length;
        int call;
    } cases[] = {
        {"call rel32", {0xE8, 0x10, 0x20, 0x30, 0x40}, 5, 1},
        {"call [disp32] (imported function)", {0xFF, 0x15, 0x00, 0x10, 0x40, 0x00}, 6, 1},
        {"call eax", {0xFF, 0xD0}, 2, 1},
        {"call edi", {0xFF, 0xD7}, 2, 1},
        {"call [esi]", {0xFF, 0x16}, 2, 1},
        {"call [ebp+8]", {0xFF, 0x55, 0x08}, 3, 1},
        {"call [esp+4]", {0xFF, 0x54, 0x24, 0x04}, 4, 1},
        {"call [ebx+disp32]", {0xFF, 0x93, 0x00, 0x01, 0x00, 0x00}, 6, 1},
        {"call [eax*4+disp32]", {0xFF, 0x14, 0x85, 0x00, 0x10, 0x40, 0x00}, 7, 1},
        {"call [esp+disp32]", {0xFF, 0x94, 0x24, 0x00, 0x01, 0x00, 0x00}, 7, 1},
        {"call [eax+ecx*4]", {0xFF, 0x14, 0x88}, 3, 1},
        // A function's first byte after the padding before it.
        {"padding before a function", {0xCC, 0xCC, 0xCC, 0xCC}, 4, 0},
        {"ret before a function", {0x5D, 0xC3}, 2, 0},
        {"jmp [disp32] is FF /4", {0xFF, 0x25, 0x00, 0x10, 0x40, 0x00}, 6, 0},
        {"push [ebp+8] is FF /6", {0xFF, 0x75, 0x08}, 3, 0},
        {"inc dword [eax] is FF /0", {0xFF, 0x00}, 2, 0},
        {"mov eax, [ebp+8]", {0x8B, 0x45, 0x08}, 3, 0},
        // FF 15 two bytes before: a call [disp32] needs its four bytes.
        {"call [disp32] cut short", {0xFF, 0x15}, 2, 0},
    };
    for (const auto& c : cases) {
        uint8_t before[kLongestCall];
        memset(before, 0x90, sizeof before);
        memcpy(before + kLongestCall - c.length, c.tail, c.length);
        EXPECT_EQ(c.call, EndsWithCall(before)) << c.what;
    }
}
