#include "core/whole_text.h"

#include <stdarg.h>
#include <stdio.h>

int FormatWholeText(char* out, size_t size, const char* format, ...) {
    va_list args;
    va_start(args, format);
    int written = vsnprintf(out, size, format, args);
    va_end(args);
    if (written < 0 || (size_t)written >= size) {
        if (size > 0) out[0] = '\0';
        return 0;
    }
    return 1;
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
