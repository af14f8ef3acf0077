#include "child_process.h"

#include <stdio.h>

#include <vector>

int StartThisProgram(const std::string& commandTail, const std::string& outputPath,
                     ChildProcess* child) {
    child->process = 0;
    child->outputPath = outputPath;
    char exe[MAX_PATH];
    GetModuleFileNameA(0, exe, sizeof exe);
    std::string command = std::string("\"") + exe + "\" " + commandTail;
    SECURITY_ATTRIBUTES inherit = {sizeof inherit, 0, TRUE};
    HANDLE out = CreateFileA(outputPath.c_str(), GENERIC_WRITE, FILE_SHARE_READ, &inherit,
                             CREATE_ALWAYS, 0, 0);
    STARTUPINFOA startup = {};
    startup.cb = sizeof startup;
    startup.dwFlags = STARTF_USESTDHANDLES;
    startup.hStdOutput = out;
    startup.hStdError = out;
    PROCESS_INFORMATION process = {};
    std::vector<char> commandLine(command.begin(), command.end());
    commandLine.push_back('\0');
    if (CreateProcessA(exe, commandLine.data(), 0, 0, TRUE, 0, 0, 0, &startup, &process)) {
        CloseHandle(process.hThread);
        child->process = process.hProcess;
    }
    CloseHandle(out);
    return child->process != 0;
}

DWORD FinishChild(ChildProcess* child, DWORD waitMilliseconds, std::string* output) {
    DWORD code = 0xFFFFFFFF;
    if (child->process) {
        if (WaitForSingleObject(child->process, waitMilliseconds) == WAIT_OBJECT_0)
            GetExitCodeProcess(child->process, &code);
        else
            TerminateProcess(child->process, 0xFFFFFFFF);
        CloseHandle(child->process);
        child->process = 0;
    }
    output->clear();
    FILE* file = fopen(child->outputPath.c_str(), "rb");
    if (file) {
        char chunk[4096];
        size_t n;
        while ((n = fread(chunk, 1, sizeof chunk, file)) > 0) output->append(chunk, n);
        fclose(file);
    }
    DeleteFileA(child->outputPath.c_str());
    return code;
}

DWORD RunThisProgram(const std::string& commandTail, const std::string& outputPath,
                     std::string* output) {
    ChildProcess child;
    StartThisProgram(commandTail, outputPath, &child);
    return FinishChild(&child, 60000, output);
}

std::string EnvironmentVariable(const char* name) {
    char value[MAX_PATH] = "";
    GetEnvironmentVariableA(name, value, sizeof value);
    return value;
}
