// The library's own code, linked into a test program, run on the test's
// thread: the process attach, a hook of this thread alone, and a
// configuration file beside the program that the shared settings name.
#pragma once
#include <stddef.h>
#include <windows.h>

// configPath (size bytes) receives the configuration file's path: the
// program's folder and configName.
void StartLibraryOnThisThread(const char* configName, char* configPath, size_t size);
void StopLibraryOnThisThread(void);

// A window class of the test program's own, with the arrow cursor and the
// given background brush (0: none).
void RegisterTestWindowClass(const char* name, WNDPROC proc, HBRUSH background);
