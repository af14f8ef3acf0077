// The form of a path that the library's ANSI calls can open: the path
// itself when every character of it has a place in the ANSI code page, else
// its short form (a user name in Cyrillic or with an emoji gives folders
// whose long names have none).
#pragma once
#include <windows.h>

// Fills ansi (size bytes) with that form of path, which must exist for its
// short form to be found; 0, with ansi empty, when neither form converts or
// fits.
int AnsiPathOf(const wchar_t* path, char* ansi, int size);
