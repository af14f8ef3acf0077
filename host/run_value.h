// The value under HKCU\Software\Microsoft\Windows\CurrentVersion\Run that
// starts the resident host when the user signs in.
#pragma once
#include <stddef.h>

// Name of the value; the setup program writes and removes the same one.
extern const char kRunValueName[];

// The value's text for the host at hostPath: the path in double quotes, so
// that a path with blanks names one program. Returns 0, with value empty,
// when it would not fit in size bytes with its NUL or hostPath is empty.
int FormatRunValue(const char* hostPath, char* value, size_t size);
