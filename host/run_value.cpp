#include "run_value.h"

#include <stdio.h>

const char kRunValueName[] = "VELAROLL";

int FormatRunValue(const char* hostPath, char* value, size_t size) {
    value[0] = '\0';
    if (!hostPath[0]) return 0;
    int length = snprintf(value, size, "\"%s\"", hostPath);
    if (length < 0 || (size_t)length >= size) {
        value[0] = '\0';
        return 0;
    }
    return 1;
}
