// Other programs a test starts: their output goes to a file the test reads.
#pragma once
#include <windows.h>

#include <string>

// Starts commandLine with its output in outputPath (created anew).
// Returns 0 when it cannot be started.
int StartProgramWithOutput(const std::string& commandLine, const std::string& outputPath,
                           PROCESS_INFORMATION* started);
// Waits for a started program to end (a guard of a minute against one that
// hangs, which is then ended) and closes its handles. Returns its exit
// code, or 0xFFFFFFFF.
DWORD WaitForProgram(PROCESS_INFORMATION* started);
// The whole content of a file, or empty.
std::string FileText(const std::string& path);

// Runs this program with commandTail and its output in a file; returns the
// exit code and the output.
DWORD RunThisProgram(const std::string& commandTail, const std::string& outputPath,
                     std::string* output);
