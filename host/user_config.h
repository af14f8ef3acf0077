// The resident host's per-user configuration file, made from the sample
// beside the host the first time a user starts it.
#pragma once

// Fills path (260 bytes) with APPDATA\VELAROLL\VELAROLL.INI of the current
// user, making the folder and copying sampleFolder's VELAROLL.INI there
// when the file does not exist yet; an existing file is never replaced.
// Returns 1 when the file was created now, 2 when it was there already
// (or no sample could be copied), 0 with path empty when the user's
// application data folder is unknown or too long.
int PrepareUserConfig(const char* sampleFolder, char* path);
