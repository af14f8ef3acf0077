// The resident host's per-user configuration file, made from the sample
// beside the host the first time a user starts it.
#pragma once
#include <windows.h>

#include "user_config_path.h"

struct UserConfig {
    wchar_t file[MAX_PATH];  // APPDATA\VELAROLL\VELAROLL.INI, as the shell names it
    char path[MAX_PATH];     // the form of it the library opens; empty when none
    UserConfigCopy copy;
    DWORD error;             // why the copy failed
};

// Finds APPDATA\VELAROLL\VELAROLL.INI of the current user, making the
// folder and copying sampleFolder's VELAROLL.INI there when the file does
// not exist yet; an existing file is never replaced. Returns 0 when the
// user's application data folder is unknown or too long; otherwise 1, with
// config->path empty when the file has no form the library can open.
int PrepareUserConfig(const wchar_t* sampleFolder, UserConfig* config);
