#include "core/whole_text.h"

#include <string.h>

int JoinWholeText(char* out, size_t size, const char* const* texts, size_t count) {
    size_t used = 0;
    for (size_t i = 0; i < count; ++i) {
        size_t length = strlen(texts[i]);
        if (length >= size - used) {
            if (size > 0) out[0] = '\0';
            return 0;
        }
        memmove(out + used, texts[i], length);
        used += length;
    }
    if (size == 0) return 0;
    out[used] = '\0';
    return 1;
}

// The digits of value in base, most significant first, into out.
static void FormatUnsigned(char* out, uint32_t value, uint32_t base) {
    char digits[kNumberTextSize];
    size_t n = 0;
    do {
        digits[n++] = "0123456789abcdef"[value % base];
        value /= base;
    } while (value != 0);
    for (size_t i = 0; i < n; ++i) out[i] = digits[n - 1 - i];
    out[n] = '\0';
}

void FormatDecimal(char* out, int32_t value) {
    if (value < 0) {
        *out++ = '-';
        FormatUnsigned(out, 0u - (uint32_t)value, 10);
        return;
    }
    FormatUnsigned(out, (uint32_t)value, 10);
}

void FormatLowerHex(char* out, uint32_t value) {
    FormatUnsigned(out, value, 16);
}

int JoinWholeText(wchar_t* out, size_t size, const wchar_t* const* parts, size_t count) {
    size_t length = 0;
    for (size_t i = 0; i < count; ++i) {
        for (const wchar_t* c = parts[i]; *c; ++c) {
            if (length + 1 >= size) {
                if (size > 0) out[0] = L'\0';
                return 0;
            }
            out[length++] = *c;
        }
    }
    if (length >= size) return 0;
    out[length] = L'\0';
    return 1;
}
