#include "child_process.h"

#include <stdio.h>

#include <vector>

int StartProgramWithOutput(const std::string& commandLine, const std::string& outputPath,
                           PROCESS_INFORMATION* started) {
    SECURITY_ATTRIBUTES inherit = {sizeof inherit, 0, TRUE};
    HANDLE out = CreateFileA(outputPath.c_str(), GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
                             &inherit, CREATE_ALWAYS, 0, 0);
    STARTUPINFOA startup = {};
    startup.cb = sizeof startup;
    startup.dwFlags = STARTF_USESTDHANDLES;
    startup.hStdOutput = out;
    startup.hStdError = out;
    std::vector<char> line(commandLine.begin(), commandLine.end());
    line.push_back('\0');
    int ok = CreateProcessA(0, line.data(), 0, 0, TRUE, 0, 0, 0, &startup, started);
    CloseHandle(out);
    return ok;
}

DWORD WaitForProgram(PROCESS_INFORMATION* started) {
    DWORD code = 0xFFFFFFFF;
    if (WaitForSingleObject(started->hProcess, 60000) == WAIT_OBJECT_0)
        GetExitCodeProcess(started->hProcess, &code);
    else
        TerminateProcess(started->hProcess, 0xFFFFFFFF);
    CloseHandle(started->hThread);
    CloseHandle(started->hProcess);
    return code;
}

std::string FileText(const std::string& path) {
    std::string text;
    FILE* file = fopen(path.c_str(), "rb");
    if (!file) return text;
    char chunk[4096];
    size_t n;
    while ((n = fread(chunk, 1, sizeof chunk, file)) > 0) text.append(chunk, n);
    fclose(file);
    return text;
}

DWORD RunThisProgram(const std::string& commandTail, const std::string& outputPath,
                     std::string* output) {
    char exe[MAX_PATH];
    GetModuleFileNameA(0, exe, sizeof exe);
    PROCESS_INFORMATION process = {};
    DWORD code = 0xFFFFFFFF;
    if (StartProgramWithOutput(std::string("\"") + exe + "\" " + commandTail, outputPath, &process))
        code = WaitForProgram(&process);
    *output = FileText(outputPath);
    DeleteFileA(outputPath.c_str());
    return code;
}
