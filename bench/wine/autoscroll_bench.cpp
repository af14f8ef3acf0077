// An autoscroll session of VELAROLL.DLL, installed through its exports:
// the lines it sends per second with the cursor at each distance of the
// speed table, against the schedule, and the processor time a session costs
// per second of wall time, parked in the dead zone and at 1 line a second:
// this program's, the display server's and the Wine server's, from the
// system's times of each of their threads (/proc, whose processes bench/run
// names in BENCH_XVFB_PID and BENCH_WINESERVER_PID) over 10 s sessions. A helper
// thread moves the cursor, watches the clock and ends the session with a
// key press, as a user would.
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <windows.h>

#include <vector>

#include "bench_clock.h"
#include "library_image.h"

namespace {

enum { kRepetitions = 5, kCpuRepetitions = 3, kCpuMeasureMs = 10000 };

// The origin of every session, in screen coordinates, and the view around it.
const int kOriginX = 400, kOriginY = 100;
const int kViewTop = 20, kViewBottom = 980;

std::vector<double> g_lineTimes;  // microseconds of each line message

LRESULT CALLBACK PanProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_VSCROLL) {
        if (LOWORD(wParam) == SB_LINEDOWN) g_lineTimes.push_back(NowMicroseconds());
        return 0;
    }
    return DefWindowProcA(hwnd, message, wParam, lParam);
}

struct SessionPlan {
    HWND view;
    int cursorY;       // where the cursor stands while measuring
    DWORD settleMs;    // after the cursor has moved, before measuring
    DWORD measureMs;
    double start, end;            // microseconds of the measured span
    double cpuMicroseconds;       // processor time of the three processes in it
};

// The processes whose time a session costs: this program ("self"), the
// display server and the Wine server, as /proc names them.
char g_processes[3][32] = {"self", "", ""};

// Time on the processor of one thread in microseconds, from the first field
// of /proc/PID/task/TID/schedstat (nanoseconds, where /proc/PID/stat counts
// clock ticks of 10 ms); 0 when it cannot be read.
double ThreadCpuMicroseconds(const char* path) {
    HANDLE file = CreateFileA(path, GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, 0,
                              OPEN_EXISTING, 0, 0);
    if (file == INVALID_HANDLE_VALUE) return 0;
    char text[128];
    DWORD read = 0;
    ReadFile(file, text, sizeof text - 1, &read, 0);
    CloseHandle(file);
    text[read] = '\0';
    return (double)strtoull(text, 0, 10) / 1000.0;
}

// The same for a process: the sum over its threads.
double ProcessCpuMicroseconds(const char* process) {
    if (!process[0]) return 0;
    char pattern[64];
    snprintf(pattern, sizeof pattern, "Z:\\proc\\%s\\task\\*", process);
    WIN32_FIND_DATAA found;
    HANDLE find = FindFirstFileA(pattern, &found);
    if (find == INVALID_HANDLE_VALUE) return 0;
    double total = 0;
    do {
        if (found.cFileName[0] < '0' || found.cFileName[0] > '9') continue;
        char path[128];
        snprintf(path, sizeof path, "Z:\\proc\\%s\\task\\%s\\schedstat", process,
                 found.cFileName);
        total += ThreadCpuMicroseconds(path);
    } while (FindNextFileA(find, &found));
    FindClose(find);
    return total;
}

double SessionCpuMicroseconds(void) {
    double total = 0;
    for (const char* process : g_processes) total += ProcessCpuMicroseconds(process);
    return total;
}

DWORD WINAPI WatchSession(void* parameter) {
    SessionPlan* plan = (SessionPlan*)parameter;
    Sleep(100);
    SetCursorPos(kOriginX, plan->cursorY);
    Sleep(plan->settleMs);
    double cpu = SessionCpuMicroseconds();
    plan->start = NowMicroseconds();
    Sleep(plan->measureMs);
    plan->end = NowMicroseconds();
    plan->cpuMicroseconds = SessionCpuMicroseconds() - cpu;
    PostMessageA(plan->view, WM_KEYDOWN, VK_ESCAPE, 0);
    return 0;
}

// Runs one session with the cursor at cursorY; returns the lines per second
// sent within the measured span (steps of linesPerStep lines) and fills the
// processor share of the session, in percent of one core.
double RunSession(HWND view, int cursorY, DWORD measureMs, int linesPerStep, double* cpuPercent) {
    SetCursorPos(kOriginX, kOriginY);
    DrainMessages();
    g_lineTimes.clear();
    SessionPlan plan = {view, cursorY, 300, measureMs, 0, 0, 0};
    POINT press = {kOriginX, kOriginY};
    ScreenToClient(view, &press);
    PostMessageA(view, WM_MBUTTONDOWN, MK_MBUTTON, MAKELPARAM(press.x, press.y));
    HANDLE watcher = CreateThread(0, 0, WatchSession, &plan, 0, 0);
    // The session runs inside the retrieval of the press.
    DrainMessages();
    WaitForSingleObject(watcher, INFINITE);
    CloseHandle(watcher);
    PostMessageA(view, WM_MBUTTONUP, 0, MAKELPARAM(press.x, press.y));
    DrainMessages();
    *cpuPercent = plan.cpuMicroseconds * 100.0 / (plan.end - plan.start);
    std::vector<double> in;
    for (double t : g_lineTimes)
        if (t >= plan.start && t <= plan.end) in.push_back(t);
    if ((int)in.size() <= linesPerStep) return 0;
    return (double)(in.size() - linesPerStep) * 1e6 / (in.back() - in.front());
}

struct Distance {
    const char* name;
    int pixels;         // below the origin; 0 parks the cursor in the dead zone
    double scheduled;   // lines per second the schedule gives
    DWORD measureMs;
    int linesPerStep;
};

}  // namespace

int main() {
    char config[MAX_PATH];
    ProgramFolder(config, sizeof config);
    strcat(config, "autoscroll_bench.ini");
    DeleteFileA(config);
    WritePrivateProfileStringA("mode", "WheelDown", "1", config);

    WNDCLASSA wc = {};
    wc.lpfnWndProc = PanProc;
    wc.lpszClassName = "BenchPanView";
    wc.hCursor = LoadCursorA(0, IDC_ARROW);
    RegisterClassA(&wc);
    HWND view = CreateWindowA("BenchPanView", "", WS_POPUP | WS_VSCROLL | WS_VISIBLE, 100, kViewTop,
                              600, kViewBottom - kViewTop, 0, 0, 0, 0);
    SetForegroundWindow(view);
    SetFocus(view);
    DrainMessages();
    GetEnvironmentVariableA("BENCH_XVFB_PID", g_processes[1], sizeof g_processes[1]);
    GetEnvironmentVariableA("BENCH_WINESERVER_PID", g_processes[2], sizeof g_processes[2]);

    LoadedLibrary lib;
    if (!LoadVelaroll(&lib) || !lib.initVEdora(config)) {
        printf("error\tVELAROLL.DLL cannot be loaded\n");
        return 1;
    }
    // Pixels from the origin are the distance of the speed table plus the
    // 16 of the dead zone; below the view, two lines every 5 ms.
    const Distance distances[] = {
        {"d5", 16 + 5, 1, 5500, 1},       {"d10", 16 + 10, 2, 3500, 1},
        {"d50", 16 + 50, 10, 1500, 1},    {"d100", 16 + 100, 20, 1000, 1},
        {"d500", 16 + 500, 100, 1000, 1}, {"below_view", kViewBottom + 20 - kOriginY, 400, 1000, 2},
    };
    const int count = sizeof distances / sizeof distances[0];
    std::vector<double> rate[count], ratio[count], cpuSlowest, cpuParked;
    for (int rep = 0; rep < kRepetitions; ++rep) {
        for (int i = 0; i < count; ++i) {
            const Distance& d = distances[i];
            double cpu;
            double r = RunSession(view, kOriginY + d.pixels, d.measureMs, d.linesPerStep, &cpu);
            rate[i].push_back(r);
            ratio[i].push_back(r / d.scheduled);
        }
    }
    // The same processes with no session, the program waiting for input:
    // what the world costs anyway, which a session adds to.
    std::vector<double> cpuIdle, addedSlowest, addedParked;
    for (int rep = 0; rep < kCpuRepetitions; ++rep) {
        DrainMessages();
        double cpu = SessionCpuMicroseconds(), start = NowMicroseconds();
        MsgWaitForMultipleObjects(0, 0, FALSE, kCpuMeasureMs, QS_ALLINPUT);
        double idle = (SessionCpuMicroseconds() - cpu) * 100.0 / (NowMicroseconds() - start);
        cpuIdle.push_back(idle);
        RunSession(view, kOriginY + distances[0].pixels, kCpuMeasureMs, 1, &cpu);
        cpuSlowest.push_back(cpu);
        addedSlowest.push_back(cpu - idle);
        RunSession(view, kOriginY, kCpuMeasureMs, 1, &cpu);
        cpuParked.push_back(cpu);
        addedParked.push_back(cpu - idle);
    }
    for (int i = 0; i < count; ++i) {
        char name[96], how[256];
        snprintf(how, sizeof how,
                 "lines per second, cursor %d px below the origin, over %lu ms of each of %d "
                 "sessions; schedule %g",
                 distances[i].pixels, distances[i].measureMs, kRepetitions, distances[i].scheduled);
        snprintf(name, sizeof name, "autoscroll.rate.%s", distances[i].name);
        PrintSummary(name, rate[i], "lines/s", how);
        snprintf(name, sizeof name, "autoscroll.rate.%s.ratio", distances[i].name);
        PrintSummary(name, ratio[i], "ratio", "measured rate over the schedule");
        snprintf(name, sizeof name, "autoscroll.rate.%s.schedule", distances[i].name);
        PrintFigure(name, distances[i].scheduled, "lines/s", "5000 / distance ms per step");
    }
    PrintSummary("autoscroll.cpu.parked", cpuParked, "% of a core",
                 "processor time of the program, the display server and the Wine server per "
                 "wall second, cursor in the dead zone, 10 s each");
    PrintSummary("autoscroll.cpu.slowest", cpuSlowest, "% of a core",
                 "processor time of the program, the display server and the Wine server per "
                 "wall second, 1 line a second, 10 s each");
    PrintSummary("autoscroll.cpu.idle", cpuIdle, "% of a core",
                 "the same three processes with no session, the program waiting for input, "
                 "10 s each");
    PrintSummary("autoscroll.cpu.parked.added", addedParked, "% of a core",
                 "parked session over the idle figure of the same round");
    PrintSummary("autoscroll.cpu.slowest.added", addedSlowest, "% of a core",
                 "1 line a second over the idle figure of the same round");
    PrintFigure("autoscroll.cpu.processes", g_processes[1][0] && g_processes[2][0] ? 3 : 1,
                "processes", "processes whose times were counted");
    lib.endVEdora();
    UnloadVelaroll(&lib);
    DestroyWindow(view);
    DeleteFileA(config);
    return 0;
}
