// Where the resident host keeps a user's own configuration file: the
// folder VELAROLL in the user's application data folder, and VELAROLL.INI
// in it.
#pragma once
#include <stddef.h>
#include <wchar.h>

// Fills folder (APPDATA\VELAROLL) and file (APPDATA\VELAROLL\VELAROLL.INI),
// each of size characters, from appData, the application data folder as the
// shell reports it (with or without a trailing backslash). Returns 0, with
// both empty, when appData is empty or either would not fit with its NUL.
int BuildUserConfigPaths(const wchar_t* appData, wchar_t* folder, wchar_t* file, size_t size);

// What became of the first copy of the sample: made now, there already, or
// not made (any other failure of the copy).
enum UserConfigCopy {
    kUserConfigMade,
    kUserConfigKept,
    kUserConfigNotMade,
};
// copied: the copy, told to fail on an existing file, succeeded; error: the
// system's error code when it did not.
UserConfigCopy ChooseUserConfigCopy(int copied, unsigned long error);
