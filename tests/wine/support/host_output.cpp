#include "host_output.h"

#include <stdio.h>
#include <windows.h>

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
