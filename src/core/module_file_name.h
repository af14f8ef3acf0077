// Full file names of loaded modules. GetModuleFileNameA cuts a name that
// does not fit its buffer, leaves it without a NUL and returns the buffer's
// size; such a name is no name at all here, and neither is a failed call.
#pragma once
#include <windows.h>

// The full file name of module (0: the process's executable) into path
// (size bytes). Returns 1 when it fits with its NUL; else 0, with path empty.
int ReadModuleFileName(HMODULE module, char* path, DWORD size);
