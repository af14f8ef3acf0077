// Where the resident host keeps a user's own configuration file: the
// folder VELAROLL in the user's application data folder, and VELAROLL.INI
// in it.
#pragma once
#include <stddef.h>

#include "core/path_split.h"

// Fills folder (APPDATA\VELAROLL) and file (APPDATA\VELAROLL\VELAROLL.INI),
// each of size bytes, from appData, the application data folder as the
// shell reports it (with or without a trailing backslash). Returns 0, with
// both empty, when appData is empty or either would not fit with its NUL.
int BuildUserConfigPaths(const char* appData, LeadByteTest isLeadByte, char* folder, char* file,
                         size_t size);
