#include "started_program.h"

#include <stdio.h>
#include <string.h>

#include <string>
#include <vector>

int StartProgram(const char* exe, const std::string& commandTail, const std::string& outputPath,
                 StartedProgram* started) {
    char self[MAX_PATH];
    if (!exe) {
        GetModuleFileNameA(0, self, sizeof self);
        exe = self;
    }
    std::string command = std::string("\"") + exe + "\" " + commandTail;
    SECURITY_ATTRIBUTES inherit = {sizeof inherit, 0, TRUE};
    HANDLE out = CreateFileA(outputPath.c_str(), GENERIC_WRITE, FILE_SHARE_READ, &inherit,
                             CREATE_ALWAYS, 0, 0);
    STARTUPINFOA startup = {};
    startup.cb = sizeof startup;
    startup.dwFlags = STARTF_USESTDHANDLES;
    startup.hStdOutput = out;
    startup.hStdError = out;
    std::vector<char> commandLine(command.begin(), command.end());
    commandLine.push_back('\0');
    started->outputPath = outputPath;
    memset(&started->process, 0, sizeof started->process);
    int ok = CreateProcessA(exe, commandLine.data(), 0, 0, TRUE, 0, 0, 0, &startup,
                            &started->process);
    DWORD error = GetLastError();
    CloseHandle(out);
    SetLastError(error);
    return ok;
}

DWORD FinishStartedProgram(StartedProgram* started, std::string* output) {
    DWORD code = 0xFFFFFFFF;
    if (started->process.hProcess) {
        // A guard against a program that hangs, not a measure of anything.
        if (WaitForSingleObject(started->process.hProcess, 60000) == WAIT_OBJECT_0)
            GetExitCodeProcess(started->process.hProcess, &code);
        else
            TerminateProcess(started->process.hProcess, 0xFFFFFFFF);
        CloseHandle(started->process.hThread);
        CloseHandle(started->process.hProcess);
    }
    *output = FileText(started->outputPath);
    DeleteFileA(started->outputPath.c_str());
    return code;
}

DWORD RunProgram(const char* exe, const std::string& commandTail, const std::string& outputPath,
                 std::string* output) {
    StartedProgram started;
    if (!StartProgram(exe, commandTail, outputPath, &started)) {
        // Said in the output, so that a failing test shows why nothing ran.
        *output = std::string("cannot start ") + (exe ? exe : "this program") + ": error " +
                  std::to_string(GetLastError());
        DeleteFileA(outputPath.c_str());
        return 0xFFFFFFFF;
    }
    return FinishStartedProgram(&started, output);
}

namespace {

// What is left of file, which it closes; empty when file is 0.
std::string ReadToEnd(FILE* file) {
    std::string text;
    if (!file) return text;
    char chunk[4096];
    size_t n;
    while ((n = fread(chunk, 1, sizeof chunk, file)) > 0) text.append(chunk, n);
    fclose(file);
    return text;
}

}  // namespace

std::string FileText(const std::string& path) {
    return ReadToEnd(fopen(path.c_str(), "rb"));
}

std::string FileText(const std::wstring& path) {
    return ReadToEnd(_wfopen(path.c_str(), L"rb"));
}

int Contains(const std::string& text, const char* part) {
    return text.find(part) != std::string::npos;
}

int WaitForOutput(const std::string& path, const char* part) {
    for (int i = 0; i < 1000; ++i) {
        if (Contains(FileText(path), part)) return 1;
        Sleep(10);
    }
    return 0;
}

std::string Variable(const char* name) {
    char value[MAX_PATH] = "";
    GetEnvironmentVariableA(name, value, sizeof value);
    return value;
}

int StressCount(int inTests, int inStorm) {
    return Variable("VELAROLL_STORM").empty() ? inTests : inStorm;
}
