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
