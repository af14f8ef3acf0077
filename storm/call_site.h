// Telling a return address on a 32-bit x86 stack from any other value that
// happens to point into code: a return address follows a call instruction.
#pragma once
#include <stddef.h>
#include <stdint.h>

// The longest call instruction that the test below recognises.
const size_t kLongestCall = 7;

// before holds the kLongestCall bytes that precede a candidate address,
// before[kLongestCall - 1] being the byte right before it. Returns 1 when
// they end with a near call: E8 rel32, or FF /2 through a register or any
// memory operand.
int EndsWithCall(const uint8_t before[kLongestCall]);
