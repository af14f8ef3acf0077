// Reads the [exe], [class] and [mode] sections of the configuration file
// into the shared settings segment.
#pragma once

// Returns 1. Resets this process's exclusion verdict.
int LoadSettings(void);

// The [mode] "NT" value, kept only in the process that ran LoadSettings.
extern int g_modeNT;
