// Code page 932 for the tests of double-byte aware path and name walks.
#pragma once

// 0x81-0x9F and 0xE0-0xFC lead a double-byte character.
inline int IsCp932LeadByte(unsigned char byte) {
    return (byte >= 0x81 && byte <= 0x9F) || (byte >= 0xE0 && byte <= 0xFC);
}

// "表" in code page 932: its trail byte has the value of '\\'.
#define HYO "\x95\x5C"
