#include "message_log.h"

#include <gtest/gtest.h>
#include <stdio.h>

#include <string>
#include <vector>

namespace {

struct Recorded {
    HWND hwnd;
    std::string name;
    WNDPROC original;
    std::vector<UINT> ids;
};

std::vector<Recorded> g_windows;
std::vector<RecordedMessage> g_log;

Recorded* Find(HWND hwnd) {
    for (auto& w : g_windows)
        if (w.hwnd == hwnd) return &w;
    return nullptr;
}

const char* NameOf(HWND hwnd) {
    Recorded* w = Find(hwnd);
    return w ? w->name.c_str() : "?";
}

LRESULT CALLBACK RecordingProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    Recorded* w = Find(hwnd);
    if (!w) return DefWindowProcA(hwnd, message, wParam, lParam);
    for (UINT id : w->ids)
        if (id == message) LogMessage(hwnd, message, wParam, lParam);
    return CallWindowProcA(w->original, hwnd, message, wParam, lParam);
}

std::string Describe(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    char text[160];
    snprintf(text, sizeof text, "%-10s msg %04x wp %08lx lp %08lx", NameOf(hwnd), message,
             (unsigned long)wParam, (unsigned long)lParam);
    return text;
}

bool Matches(const ExpectedMessage& e, const RecordedMessage& r) {
    if (e.message != r.message) return false;
    if ((e.match & kMatchWParam) && e.wParam != r.wParam) return false;
    if ((e.match & kMatchLParam) && e.lParam != r.lParam) return false;
    if ((e.match & kMatchWindow) && e.window && *e.window != r.window) return false;
    return true;
}

}  // namespace

void RecordWindow(HWND hwnd, const char* name, const UINT* ids) {
    Recorded w;
    w.hwnd = hwnd;
    w.name = name;
    for (const UINT* id = ids; *id; ++id) w.ids.push_back(*id);
    w.original = (WNDPROC)GetWindowLongPtrA(hwnd, GWLP_WNDPROC);
    g_windows.push_back(w);
    SetWindowLongPtrA(hwnd, GWLP_WNDPROC, (LONG_PTR)RecordingProc);
}

void StopRecording(void) {
    for (auto& w : g_windows)
        if (IsWindow(w.hwnd)) SetWindowLongPtrA(w.hwnd, GWLP_WNDPROC, (LONG_PTR)w.original);
    g_windows.clear();
    g_log.clear();
}

void LogMessage(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    g_log.push_back(RecordedMessage{hwnd, message, wParam, lParam});
}

LRESULT CALLBACK LogVerticalScrollProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_VSCROLL) {
        LogMessage(hwnd, message, wParam, lParam);
        return 0;
    }
    return DefWindowProcA(hwnd, message, wParam, lParam);
}

LRESULT CALLBACK LogInputProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_VSCROLL:
        LogMessage(hwnd, message, wParam, lParam);
        return 0;
    case WM_KEYDOWN:
    case WM_KEYUP:
        LogMessage(hwnd, message, wParam, 0);
        return 0;
    case WM_MBUTTONDOWN:
    case WM_MBUTTONUP:
    case WM_LBUTTONDOWN:
    case WM_LBUTTONUP:
        LogMessage(hwnd, message, 0, 0);
        return 0;
    }
    return DefWindowProcA(hwnd, message, wParam, lParam);
}

void ClearMessageLog(void) { g_log.clear(); }
int MessageLogCount(void) { return (int)g_log.size(); }
const RecordedMessage* MessageLogEntry(int index) { return &g_log[index]; }

LinesDownTable LinesDown(const HWND* window, int lines) {
    LinesDownTable table = {};
    for (int i = 0; i < lines && i < 9; ++i) {
        table.rows[2 * i] = {WM_VSCROLL, kMatchAll, SB_LINEDOWN, 0, window};
        table.rows[2 * i + 1] = {WM_VSCROLL, kMatchAll, SB_ENDSCROLL, 0, window};
    }
    return table;
}

void CheckMessageSequence(const ExpectedMessage* expected, const char* context,
                          const char* file, int line) {
    size_t count = 0;
    while (expected[count].message) ++count;
    bool same = count == g_log.size();
    for (size_t i = 0; same && i < count; ++i) same = Matches(expected[i], g_log[i]);
    if (!same) {
        std::string report = std::string(context) + ": message sequence differs\n";
        report += "  expected                                         | actual\n";
        size_t rows = count > g_log.size() ? count : g_log.size();
        for (size_t i = 0; i < rows; ++i) {
            std::string left, right;
            if (i < count) {
                const ExpectedMessage& e = expected[i];
                left = Describe(e.window && (e.match & kMatchWindow) ? *e.window : 0, e.message,
                                e.wParam, e.lParam);
            }
            if (i < g_log.size()) {
                const RecordedMessage& r = g_log[i];
                right = Describe(r.window, r.message, r.wParam, r.lParam);
            }
            bool rowSame = i < count && i < g_log.size() && Matches(expected[i], g_log[i]);
            char row[400];
            snprintf(row, sizeof row, "%s %-48s | %s\n", rowSame ? " " : "*", left.c_str(),
                     right.c_str());
            report += row;
        }
        ADD_FAILURE_AT(file, line) << report;
    }
    g_log.clear();
}

void PumpMessages(void) {
    MSG msg;
    while (PeekMessageA(&msg, 0, 0, 0, PM_REMOVE)) {
        TranslateMessage(&msg);
        DispatchMessageA(&msg);
    }
}

void PumpMessagesFor(DWORD milliseconds) {
    const DWORD start = GetTickCount();
    while (GetTickCount() - start < milliseconds) {
        MsgWaitForMultipleObjects(0, 0, FALSE, 20, QS_ALLINPUT);
        PumpMessages();
    }
}

void PumpUntilLogged(UINT message) {
    DWORD start = GetTickCount();
    for (;;) {
        PumpMessages();
        int n = MessageLogCount();
        if (n && MessageLogEntry(n - 1)->message == message) return;
        if (GetTickCount() - start > 60000) return;
        MsgWaitForMultipleObjects(0, 0, FALSE, 50, QS_ALLINPUT);
    }
}
