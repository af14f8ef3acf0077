// Observing a system call a module makes: its import table entry is
// pointed at a function of the test's own.
#pragma once
#include <windows.h>

// Points module's import of function from dll (for example "USER32.dll")
// at replacement. Returns what the entry held before, or 0 when module
// does not import it.
void* ReplaceImport(HMODULE module, const char* dll, const char* function, void* replacement);
