// The host's command line, read without the system: which configuration
// file, the trial's end, reloads, the twin, and the program to try.
#pragma once

// Room for an option's argument; a longer one is a usage error, never cut.
const int kArgumentSize = 1024;

struct Options {
    char configName[kArgumentSize];
    int configGiven;         // 1: -c named the configuration file
    char reloadName[kArgumentSize];  // empty: no reloads
    int reloadMilliseconds;
    int endAfterSeconds;     // 0: no time limit
    int endWithProgram;      // 1: end when the started program exits
    int noTwin;              // 1: start no 64-bit twin
    void* twinnedHost;       // the host process this program is the twin of, or 0
    const char* program;     // rest of the command line, or 0
    int endRunning;          // 1: -end, end the session's resident host and exit
};

// The host process named by the value after -twin; 0 when it names none.
// The host passes TwinnedHost (twin_host.h), which asks the system.
typedef void* (*TwinnedHostOpener)(const char* handleValue);

// Reads the options from the program's whole command line, its own name
// first; option names are ASCII, in either case, after '-' or '/'. Returns
// 0 on a usage error.
int ParseOptions(const char* commandLine, TwinnedHostOpener openTwinnedHost, Options* options);
