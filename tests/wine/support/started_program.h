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
// Both: runs exe with commandTail to its end; a program that cannot start
// gives 0xFFFFFFFF and an output that says why.
DWORD RunProgram(const char* exe, const std::string& commandTail, const std::string& outputPath,
                 std::string* output);

// The whole contents of the file at path (what a running program has
// written to its output file so far); empty when it cannot be read.
std::string FileText(const std::string& path);
std::string FileText(const std::wstring& path);
// 1 when text holds part.
int Contains(const std::string& text, const char* part);
// Waits until the file at path holds part (a guard of some seconds); 0 when
// it never does.
int WaitForOutput(const std::string& path, const char* part);

// An environment variable's value, empty when it is not set.
std::string Variable(const char* name);

// How many rounds a stress test runs: inTests, one short case of a fixed
// size, in the test suite; inStorm when the long storm runs the test
// (VELAROLL_STORM is set).
int StressCount(int inTests, int inStorm);
