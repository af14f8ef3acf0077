// Watching a module's calls into a system DLL: the module's import address
// table entry for the function is pointed at a replacement, which may record
// its arguments and call on to the real function.
#pragma once
#include <windows.h>

// Points the entry of module's import table for dll!function at
// replacement. Returns the address it held before, or 0 when module does
// not import that function by name.
void* PatchImport(HMODULE module, const char* dll, const char* function, void* replacement);
