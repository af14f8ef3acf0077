// Splitting and joining 8-bit paths in a double-byte code page. The trail
// byte of a double-byte character can have the value of '\\', '/' or '.',
// so every walk asks the code page which bytes lead a character.
#pragma once
#include <stddef.h>

typedef int (*LeadByteTest)(unsigned char byte);

enum { kPathPartSize = 260 };

struct PathParts {
    char drive[kPathPartSize];  // "C:" or empty
    char dir[kPathPartSize];    // up to and including the last '\\' or '/'
    char name[kPathPartSize];   // file name without extension
    char ext[kPathPartSize];    // from the last '.' after dir, or empty
};

// Splits path (NUL-terminated, shorter than kPathPartSize) into its parts.
void SplitPath(const char* path, LeadByteTest isLeadByte, PathParts* parts);

// The folder of path: its drive and directory, up to and including the
// last '\\' or '/'; empty for a bare name. Returns 0, with out empty, when
// it would not fit in outSize bytes with its NUL; else 1.
int PathFolder(const char* path, LeadByteTest isLeadByte, char* out, size_t outSize);

// The configuration file path for the name the host gives: a name with a
// drive or a directory stands as it is; a bare name goes beside the host's
// executable (exePath; 0 when its path is not known). Returns 0, with out
// empty, when the result would not fit in outSize bytes with its NUL, or a
// bare name has no executable's path to go beside; else 1.
int ResolveConfigPath(const char* given, const char* exePath, LeadByteTest isLeadByte,
                      char* out, size_t outSize);

// The help file path: VELAROLL.HLP in the directory of dllPath. Returns 0,
// with out empty, when it would not fit; else 1.
int BuildHelpPath(const char* dllPath, LeadByteTest isLeadByte, char* out, size_t outSize);
