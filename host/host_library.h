// The library as the host calls it: its exports, the start of the system
// on a configuration file, and the reloads of -r.
#pragma once
#include <windows.h>

// Finds InitVEdora, EndVEdora, QueryEnd, OpenSettingsWindow, SetPause,
// ReloadSettings and FollowSettings of library for g_host; returns the name
// of the first one missing, or 0.
const char* FindLibraryExports(HMODULE library);

// Starts the system with InitVEdora on configName, which writes the
// resolved path into g_host.configPath. Says why when it refuses; the
// resident host, when another program holds the reload turn, shows a
// notice and tries again until it starts or the user cancels. Returns 1
// once started, the file's fingerprint kept for the watch (config_watch.h).
int StartSystem(const char* configName);

// Starts the system again, alternately on the -r file and the -c file:
// the exports offer no other way to have the settings read again. Nothing
// once the system has ended.
void Reload(void);
