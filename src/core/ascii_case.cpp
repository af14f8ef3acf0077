#include "core/ascii_case.h"

char FoldAsciiCase(char c) {
    return (c >= 'a' && c <= 'z') ? (char)(c - 'a' + 'A') : c;
}

int EqualsPrefixIgnoringAsciiCase(const char* a, const char* b, size_t n) {
    for (size_t i = 0; i < n; ++i) {
        if (FoldAsciiCase(a[i]) != FoldAsciiCase(b[i])) return 0;
        if (a[i] == '\0') return 1;
    }
    return 1;
}

int EqualsIgnoringAsciiCase(const char* a, const char* b) {
    return EqualsPrefixIgnoringAsciiCase(a, b, (size_t)-1);
}
