#include "user_config_path.h"

#include <stdio.h>

// 1 when text ends in a backslash or slash that is not the trail byte of a
// double-byte character.
static int EndsInSeparator(const char* text, LeadByteTest isLeadByte) {
    int last = 0;
    for (const char* p = text; *p; ++p) {
        if (isLeadByte((unsigned char)*p) && p[1]) {
            last = 0;
            ++p;
            continue;
        }
        last = *p == '\\' || *p == '/';
    }
    return last;
}

int BuildUserConfigPaths(const char* appData, LeadByteTest isLeadByte, char* folder, char* file,
                         size_t size) {
    folder[0] = file[0] = '\0';
    if (!appData[0]) return 0;
    const char* separator = EndsInSeparator(appData, isLeadByte) ? "" : "\\";
    int folderLength = snprintf(folder, size, "%s%sVELAROLL", appData, separator);
    int fileLength = snprintf(file, size, "%s%sVELAROLL\\VELAROLL.INI", appData, separator);
    if (folderLength < 0 || fileLength < 0 || (size_t)fileLength >= size) {
        folder[0] = file[0] = '\0';
        return 0;
    }
    return 1;
}
