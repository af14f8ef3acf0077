// Formatting into fixed-size buffers where a cut text would name something
// else (another file, another class's key): such a text is refused whole.
#pragma once
#include <stddef.h>

// printf-style into out (size bytes). Returns 1 when the whole text fits
// with its NUL; else 0, with out empty.
int FormatWholeText(char* out, size_t size, const char* format, ...)
    __attribute__((format(printf, 3, 4)));

// The count parts one after the other into out (size characters). Returns
// 1 when the whole text fits with its NUL; else 0, with out empty.
int JoinWholeText(wchar_t* out, size_t size, const wchar_t* const* parts, size_t count);
