// The resident host's per-user configuration file, made the first time a
// user starts it from the machine-wide default an administrator names by
// policy ("DefaultConfig" of the policy key, under HKLM, else under HKCU),
// else from the sample beside the host.
#pragma once
#include <windows.h>

#include "user_config_path.h"

struct UserConfig {
    wchar_t file[MAX_PATH];  // APPDATA\VELAROLL\VELAROLL.INI, as the shell names it
    char path[MAX_PATH];     // the form of it the library opens; empty when none
    UserConfigCopy copy;
    DWORD error;             // why the copy failed
};

// The file the policy names as every user's first configuration, with its
// environment variables expanded, into path (MAX_PATH characters); 0 when
// no policy names one.
int DefaultConfigByPolicy(wchar_t* path);

// Finds APPDATA\VELAROLL\VELAROLL.INI of the current user, making the
// folder and copying the policy's default there, or sampleFolder's
// VELAROLL.INI when no policy names one, when the file does not exist yet;
// an existing file is never replaced. A default that cannot be copied is a
// copy that failed, tried again at the next start. Returns 0 when the
// user's application data folder is unknown or too long; otherwise 1, with
// config->path empty when the file has no form the library can open.
int PrepareUserConfig(const wchar_t* sampleFolder, UserConfig* config);
