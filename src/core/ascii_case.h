// Comparing window class names and similar ASCII identifiers: only the
// letters A to Z and a to z are folded, every other byte compares exactly,
// so the result never depends on the code page or the locale.
#pragma once
#include <stddef.h>

char FoldAsciiCase(char c);
// 1 when a and b are equal but for the case of ASCII letters.
int EqualsIgnoringAsciiCase(const char* a, const char* b);
// The same for the first n bytes; a string shorter than n bytes matches
// only a string equal to it.
int EqualsPrefixIgnoringAsciiCase(const char* a, const char* b, size_t n);
