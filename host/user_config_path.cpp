#include "user_config_path.h"

#include <string.h>

namespace {

const unsigned long kErrorFileExists = 80;  // ERROR_FILE_EXISTS

// Appends text at *length within size characters; 0 when it does not fit.
int Append(wchar_t* to, size_t* length, size_t size, const wchar_t* text) {
    size_t more = wcslen(text);
    if (*length + more >= size) return 0;
    wmemcpy(to + *length, text, more + 1);
    *length += more;
    return 1;
}

}  // namespace

int BuildUserConfigPaths(const wchar_t* appData, wchar_t* folder, wchar_t* file, size_t size) {
    folder[0] = file[0] = L'\0';
    size_t appDataLength = wcslen(appData);
    if (!appDataLength) return 0;
    wchar_t last = appData[appDataLength - 1];
    const wchar_t* separator = last == L'\\' || last == L'/' ? L"" : L"\\";
    size_t folderLength = 0, fileLength = 0;
    if (!Append(folder, &folderLength, size, appData) ||
        !Append(folder, &folderLength, size, separator) ||
        !Append(folder, &folderLength, size, L"VELAROLL") ||
        !Append(file, &fileLength, size, folder) ||
        !Append(file, &fileLength, size, L"\\VELAROLL.INI")) {
        folder[0] = file[0] = L'\0';
        return 0;
    }
    return 1;
}

UserConfigCopy ChooseUserConfigCopy(int copied, unsigned long error) {
    if (copied) return kUserConfigMade;
    return error == kErrorFileExists ? kUserConfigKept : kUserConfigNotMade;
}
