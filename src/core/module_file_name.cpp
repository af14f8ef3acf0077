#include "core/module_file_name.h"

int ReadModuleFileName(HMODULE module, char* path, DWORD size) {
    DWORD length = GetModuleFileNameA(module, path, size);
    if (length == 0 || length >= size) {
        if (size > 0) path[0] = '\0';
        return 0;
    }
    return 1;
}
