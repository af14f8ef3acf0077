// A test program started again as a second process, or another program,
// with its output in a file: for tests that need two processes.
#pragma once
#include <windows.h>

#include <string>

struct StartedProgram {
    PROCESS_INFORMATION process;
    std::string outputPath;
};

// Starts exe (this program when 0) with commandTail after its quoted path;
// the started program inherits the environment. 0 when it cannot start.
int StartProgram(const char* exe, const std::string& commandTail, const std::string& outputPath,
                 StartedProgram* started);
// Waits for the started program to end; returns its exit code and output.
DWORD FinishStartedProgram(StartedProgram* started, std::string* output);
// Both: runs exe with commandTail to its end.
DWORD RunProgram(const char* exe, const std::string& commandTail, const std::string& outputPath,
                 std::string* output);

// An environment variable's value, empty when it is not set.
std::string Variable(const char* name);
