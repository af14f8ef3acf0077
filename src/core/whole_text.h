// Building texts in fixed-size buffers where a cut text would name something
// else (another file, another class's key): such a text is refused whole.
// Built by hand, so that the library carries no formatting code of the C
// library into every process.
#pragma once
#include <stddef.h>
#include <stdint.h>

// The texts, count of them, one after another into out (size bytes).
// Returns 1 when the whole text fits with its NUL; else 0, with out empty.
int JoinWholeText(char* out, size_t size, const char* const* texts, size_t count);
template <size_t N>
int JoinWholeText(char* out, size_t size, const char* const (&texts)[N]) {
    return JoinWholeText(out, size, texts, N);
}

// Room for a 32-bit number in decimal with its sign, or in hexadecimal, and
// the NUL.
enum { kNumberTextSize = 12 };
// value in decimal, as "%d" writes it.
void FormatDecimal(char* out, int32_t value);
// value in lower-case hexadecimal without prefix or leading zeros, as "%lx"
// writes it.
void FormatLowerHex(char* out, uint32_t value);

// The count parts one after the other into out (size characters). Returns
// 1 when the whole text fits with its NUL; else 0, with out empty.
int JoinWholeText(wchar_t* out, size_t size, const wchar_t* const* parts, size_t count);
