// The file names of the library and of its host, one pair for each bitness:
// the same sources build VELAROLL.DLL and VELAHOST.EXE for 32-bit Windows
// and their 64-bit twins VELARO64.DLL and VELAHO64.EXE. A host loads the
// library of its own bitness from its own folder. The build reads the four
// names from this file too (cmake/windows_flags.cmake).
#pragma once

#define LIBRARY_FILE_32 "VELAROLL.DLL"
#define HOST_FILE_32 "VELAHOST.EXE"
#define LIBRARY_FILE_64 "VELARO64.DLL"
#define HOST_FILE_64 "VELAHO64.EXE"

// The names of this build's own bitness.
#ifdef _WIN64
#define LIBRARY_FILE LIBRARY_FILE_64
#define HOST_FILE HOST_FILE_64
#else
#define LIBRARY_FILE LIBRARY_FILE_32
#define HOST_FILE HOST_FILE_32
#endif
