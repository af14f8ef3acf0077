// Timing and reporting shared by the benchmark programs that run under Wine.
// Every figure is printed as one line that bench/report.py reads:
//   figure<TAB>name<TAB>value<TAB>unit<TAB>how it was measured
#pragma once
#include <windows.h>

#include <vector>

// Microseconds since an arbitrary start, from the performance counter.
double NowMicroseconds(void);

struct Summary {
    double median;
    double min;
    double max;
};
Summary Summarise(std::vector<double> values);

// Prints one figure; name has no blanks.
void PrintFigure(const char* name, double value, const char* unit, const char* how);
// Prints name.median, name.min and name.max of values.
void PrintSummary(const char* name, const std::vector<double>& values, const char* unit,
                  const char* how);

// Waits until the tick count moves, so that the next posted message carries
// a time of its own.
void WaitForNextTick(void);

// Retrieves and dispatches every message waiting for this thread.
void DrainMessages(void);
