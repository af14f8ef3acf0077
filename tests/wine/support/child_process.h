// Running the test program again as another process, for tests that need a
// second or third process mapping the library. The child selects its part
// with a gtest filter in its command tail and writes its output to a file.
#pragma once
#include <windows.h>

#include <string>

struct ChildProcess {
    HANDLE process;  // 0 when it did not start
    std::string outputPath;
};

// Starts this program with commandTail, its output going to outputPath.
// Returns 0 when it did not start.
int StartThisProgram(const std::string& commandTail, const std::string& outputPath,
                     ChildProcess* child);

// Waits for the child (ending it after waitMilliseconds, a guard against a
// hang), returns its exit code (0xFFFFFFFF when it did not end or start)
// and its output, and deletes the output file.
DWORD FinishChild(ChildProcess* child, DWORD waitMilliseconds, std::string* output);

// Both at once, with a guard of a minute.
DWORD RunThisProgram(const std::string& commandTail, const std::string& outputPath,
                     std::string* output);

// The value of an environment variable, which is how a parent hands a
// child its paths; empty when unset.
std::string EnvironmentVariable(const char* name);
