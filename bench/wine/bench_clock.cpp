#include "bench_clock.h"

#include <stdio.h>

#include <algorithm>

double NowMicroseconds(void) {
    static LARGE_INTEGER frequency;
    if (!frequency.QuadPart) QueryPerformanceFrequency(&frequency);
    LARGE_INTEGER now;
    QueryPerformanceCounter(&now);
    return (double)now.QuadPart * 1e6 / (double)frequency.QuadPart;
}

Summary Summarise(std::vector<double> values) {
    Summary s = {0, 0, 0};
    if (values.empty()) return s;
    std::sort(values.begin(), values.end());
    size_t n = values.size();
    s.median = n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
    s.min = values.front();
    s.max = values.back();
    return s;
}

void PrintFigure(const char* name, double value, const char* unit, const char* how) {
    printf("figure\t%s\t%.6g\t%s\t%s\n", name, value, unit, how);
    fflush(stdout);
}

void PrintSummary(const char* name, const std::vector<double>& values, const char* unit,
                  const char* how) {
    Summary s = Summarise(values);
    char key[128];
    snprintf(key, sizeof key, "%s.median", name);
    PrintFigure(key, s.median, unit, how);
    snprintf(key, sizeof key, "%s.min", name);
    PrintFigure(key, s.min, unit, how);
    snprintf(key, sizeof key, "%s.max", name);
    PrintFigure(key, s.max, unit, how);
}

void WaitForNextTick(void) {
    DWORD start = GetTickCount();
    while (GetTickCount() == start) {
    }
}

void DrainMessages(void) {
    MSG msg;
    while (PeekMessageA(&msg, 0, 0, 0, PM_REMOVE)) DispatchMessageA(&msg);
}
