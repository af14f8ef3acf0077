// Reading files that other processes write: what a started host has
// printed so far while it runs, a configuration file it made.
#pragma once
#include <string>

// The whole content of the file at path; empty when it cannot be read.
std::string FileText(const std::string& path);
int Contains(const std::string& text, const char* part);
// Waits until the file at path holds part (a guard of some seconds).
int WaitForOutput(const std::string& path, const char* part);
