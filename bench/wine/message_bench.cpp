// Message throughput of one thread that posts and drains 200,000 messages of
// each kind, in 5 blocks of 40,000:
// (a) with no hook, (b) with the empty hook of EMPTYHOOK.DLL, installed for
// all threads as a host installs the library, (c) with VELAROLL.DLL
// installed through its exports. The middle presses run with "WheelDown"
// off and no binding, where the library only has to let them pass after
// its one queue-status test; they run also with (d) the empty hook and
// that test alone.
// The three run one after another in each block, in an order that turns
// from block to block, so that the machine's other load hits them alike;
// the ratios b/a and c/b are taken within each block.
#include <stdio.h>
#include <string.h>
#include <windows.h>

#include <vector>

#include "bench_clock.h"
#include "empty_hook.h"
#include "library_image.h"

namespace {

enum { kMessages = 40000, kBatch = 1000, kBlocks = 5, kVariants = 4 };

LRESULT CALLBACK SinkProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message >= WM_USER) return 0;
    return DefWindowProcA(hwnd, message, wParam, lParam);
}

struct MessageKind {
    const char* name;
    UINT messages[4];  // posted in turn
    int middlePressOff;  // read with "WheelDown" off, and run with the queue-test hook too
};
const MessageKind kKinds[] = {
    {"ordinary", {WM_USER + 1, WM_USER + 1, WM_USER + 1, WM_USER + 1}, 0},
    {"mixed", {WM_USER + 1, WM_MOUSEMOVE, WM_KEYDOWN, WM_TIMER}, 0},
    {"keydown", {WM_KEYDOWN, WM_KEYDOWN, WM_KEYDOWN, WM_KEYDOWN}, 0},
    {"mousemove", {WM_MOUSEMOVE, WM_MOUSEMOVE, WM_MOUSEMOVE, WM_MOUSEMOVE}, 0},
    {"middlepress", {WM_MBUTTONDOWN, WM_MBUTTONDOWN, WM_MBUTTONDOWN, WM_MBUTTONDOWN}, 1},
};

// Nanoseconds per message of one whole run.
double RunOnce(HWND sink, const MessageKind& kind) {
    double start = NowMicroseconds();
    for (int done = 0; done < kMessages; done += kBatch) {
        for (int i = 0; i < kBatch; ++i) {
            UINT message = kind.messages[i & 3];
            // 'A' for key-downs, a point for mouse moves, an unused timer id.
            WPARAM wParam = message == WM_KEYDOWN       ? 'A'
                            : message == WM_TIMER        ? 77
                            : message == WM_MBUTTONDOWN ? MK_MBUTTON
                                                         : 0;
            PostMessageA(sink, message, wParam, MAKELPARAM(10, 10));
        }
        // Exactly the messages posted: a retrieval that finds the queue
        // empty gives the processor away, which would be timed too.
        MSG msg;
        for (int i = 0; i < kBatch; ++i)
            if (PeekMessageA(&msg, 0, 0, 0, PM_REMOVE)) DispatchMessageA(&msg);
    }
    return (NowMicroseconds() - start) * 1000.0 / kMessages;
}

}  // namespace

int main() {
    char config[MAX_PATH], middleOffConfig[MAX_PATH];
    ProgramFolder(config, sizeof config);
    strcpy(middleOffConfig, config);
    strcat(config, "message_bench.ini");
    strcat(middleOffConfig, "message_bench_middle_off.ini");
    DeleteFileA(config);
    DeleteFileA(middleOffConfig);
    WritePrivateProfileStringA("class", "Edit", "3", config);
    WritePrivateProfileStringA("class", "Edit", "3", middleOffConfig);
    WritePrivateProfileStringA("mode", "WheelDown", "0", middleOffConfig);

    WNDCLASSA wc = {};
    wc.lpfnWndProc = SinkProc;
    wc.lpszClassName = "BenchSink";
    RegisterClassA(&wc);
    // Shown and focused, as the window a user presses the middle button in.
    HWND sink = CreateWindowA("BenchSink", "", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 100, 100, 0,
                              0, 0, 0);
    SetForegroundWindow(sink);
    SetFocus(sink);
    DrainMessages();

    LoadedLibrary lib;
    EmptyHookLibrary empty;
    if (!LoadVelaroll(&lib) || !LoadEmptyHook(&empty)) {
        printf("error\tVELAROLL.DLL or EMPTYHOOK.DLL cannot be loaded\n");
        return 1;
    }
    const int kinds = sizeof kKinds / sizeof kKinds[0];
    std::vector<double> ns[kinds][kVariants], hookRatio[kinds], libraryRatio[kinds],
        queueTestRatio[kinds];
    for (int block = 0; block < kBlocks; ++block) {
        for (int k = 0; k < kinds; ++k) {
            double t[kVariants];
            const int variants = kKinds[k].middlePressOff ? 4 : 3;
            for (int turn = 0; turn < variants; ++turn) {
                int variant = (turn + block) % variants;
                HHOOK hook = 0;
                if (variant == 1) hook = InstallEmptyHook(&empty);
                if (variant == 3) hook = InstallQueueTestHook(&empty);
                if (variant == 2) lib.initVEdora(kKinds[k].middlePressOff ? middleOffConfig : config);
                DrainMessages();
                t[variant] = RunOnce(sink, kKinds[k]);
                if (hook) UnhookWindowsHookEx(hook);
                if (variant == 2) lib.endVEdora();
                ns[k][variant].push_back(t[variant]);
                printf("run\t%d\t%s\t%d\t%.1f ns\n", block, kKinds[k].name, variant, t[variant]);
                fflush(stdout);
            }
            hookRatio[k].push_back(t[1] / t[0]);
            libraryRatio[k].push_back(t[2] / t[1]);
            if (variants == 4) queueTestRatio[k].push_back(t[2] / t[3]);
        }
    }
    static const char* const kVariantNames[] = {"nohook", "emptyhook", "library", "queuetest"};
    for (int k = 0; k < kinds; ++k) {
        char name[96], how[256];
        for (int v = 0; v < kVariants; ++v) {
            if (ns[k][v].empty()) continue;
            snprintf(name, sizeof name, "throughput.%s.%s", kKinds[k].name, kVariantNames[v]);
            snprintf(how, sizeof how, "ns per message, %d messages posted and drained in batches of %d, "
                     "%d blocks", kMessages, kBatch, kBlocks);
            PrintSummary(name, ns[k][v], "ns", how);
        }
        snprintf(name, sizeof name, "throughput.%s.b_over_a", kKinds[k].name);
        PrintSummary(name, hookRatio[k], "ratio", "empty hook over no hook, within each block");
        snprintf(name, sizeof name, "throughput.%s.c_over_b", kKinds[k].name);
        PrintSummary(name, libraryRatio[k], "ratio", "library over empty hook, within each block");
        if (queueTestRatio[k].empty()) continue;
        snprintf(name, sizeof name, "throughput.%s.c_over_d", kKinds[k].name);
        PrintSummary(name, queueTestRatio[k], "ratio",
                     "library over the empty hook with the queue-status test, within each block");
    }
    UnloadVelaroll(&lib);
    DestroyWindow(sink);
    DeleteFileA(config);
    DeleteFileA(middleOffConfig);
    return 0;
}
