#include "config/key_name_list.h"

#include <string.h>

const char* NextWholeKeyName(const char* names, size_t count, size_t* offset) {
    if (*offset >= count) return 0;
    const char* name = names + *offset;
    size_t length = strnlen(name, count - *offset);
    if (length == 0 || *offset + length == count) return 0;
    *offset += length + 1;
    return name;
}

void CopyWholeKeyNames(const char* names, size_t count, char* list, size_t size) {
    memset(list, 0, size);
    size_t used = 0;
    size_t offset = 0;
    while (const char* name = NextWholeKeyName(names, count, &offset)) {
        size_t length = strlen(name);
        // The name, its NUL and the empty name that ends the list.
        if (used + length + 2 > size) return;
        memcpy(list + used, name, length);
        used += length + 1;
    }
}
