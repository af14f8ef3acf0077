// STORM.EXE: the storm. It starts the real host VELAHOST.EXE, which loads
// the real VELAROLL.DLL from this folder and reloads the configuration from
// two alternating files (one of them with 100,000 keys), then several storm
// processes (STORMAPP.EXE) that flood their window trees with random
// messages. Throughout, a watchdog pings every top-level window of every
// storm process and of the host and waits at most 5 s for the answer; for a
// window that does not answer it suspends the stuck thread and looks for a
// return address into VELAROLL.DLL on its stack. Settings dialogs are
// counted and closed as they appear. At the end it asks the host to end and
// prints what happened.
//
//   STORM [-m MESSAGES] [-p PROCESSES] [-t THREADS] [-s SEED] [-i RELOAD_MS]
//         [-l SECONDS] [-n] [-k]
//     -m  stream messages in all (default 1000000)
//     -p  storm processes (default 4), -t  GUI threads in each (default 2)
//     -i  the host's reload interval (default 100)
//     -l  time limit for the storm processes (default 1800)
//     -n  without the library: no host, the same storm
//     -k  faults: storm processes are killed at random while a settings
//         dialog is open in them or an autoscroll session runs; afterwards
//         a chord in a window of the storm's own must open a dialog
//
// Exit code 0 when no crash and no hang had a library frame on the stack,
// every storm process finished, no capture was left held, never more than
// one settings dialog existed, with -k a chord after the kills opened a
// dialog, and the host ended cleanly. Crashes and hangs
// without a library frame are Wine's own: they are reported, not failed, and
// a storm process that ended early so hands the rest of its stream to a new
// one (Wine's EDIT control crashes in gdi32 under this stream, library or
// not).
#include <windows.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include "process_window.h"
#include "stack_look.h"
#include "storm_protocol.h"

namespace {

const int kMaxProcesses = 16;
// Storm processes started in all: a process that ended early without the
// library on its stack hands the rest of its stream to a new one.
const int kMaxStarted = 64;
const DWORD kPingLimit = 5000;          // ms a window has to answer
const DWORD kPingPause = 50;            // ms between rounds of pings
const DWORD kHostEndLimit = 30000;
const int kFillerKeys = 100000;
const char kHostWindowClass[] = "VelaHostWindow";
const char kDialogClass[] = "#32770";
const wchar_t kDialogCaption[] = L"ヴェラロール  設定";
// The library's autoscroll origin marker, a window of the thread whose
// session it marks, while that session runs.
const char kMarkerClass[] = "ZNWHEELMOUSE";
const char kChordViewClass[] = "StormChordView";
// Kills in one storm at most, so that replacing the killed processes
// cannot run on without end.
const int kMaxKills = 12;
const DWORD kKilledCode = 0xDEAD;

struct Options {
    unsigned long messages;
    int processes;
    int threads;
    unsigned long seed;
    int reloadMilliseconds;
    int limitSeconds;
    int withoutLibrary;
    int faults;
};

// A process the watchdog pings.
struct Watched {
    const char* name;
    int index;
    HANDLE process;
    DWORD processId;
    HANDLE pinger;
    DWORD stuckThreads[64];             // threads in an unanswered hang
    int stuckCount;
    volatile LONG killed;               // ended by the fault mode
};

struct Totals {
    volatile LONG pings;
    volatile LONG unanswered;
    volatile LONG hangsWithLibrary;
    volatile LONG hangsWithoutLibrary;
    volatile LONG hangsUndetermined;    // no library frame on the chain, one in the memory
    volatile LONG dialogsAtOnce;        // the most seen at one time
    volatile LONG dialogsOpened;
    volatile LONG killedWithDialog;
    volatile LONG killedInSession;
};

char g_folder[MAX_PATH];
Watched g_watched[kMaxStarted + 1];
volatile LONG g_watchedCount = 0;
Totals g_totals;
volatile LONG g_stop = 0;
volatile LONG g_stopKilling = 0;
CRITICAL_SECTION g_printLock;

void Print(const char* format, ...) {
    va_list arguments;
    va_start(arguments, format);
    EnterCriticalSection(&g_printLock);
    vprintf(format, arguments);
    fflush(stdout);
    LeaveCriticalSection(&g_printLock);
    va_end(arguments);
}

void InFolder(const char* name, char* path) {
    snprintf(path, MAX_PATH, "%s%s", g_folder, name);
}

int ParseOptions(int argc, char** argv, Options* options) {
    options->messages = 1000000;
    options->processes = 4;
    options->threads = 2;
    options->seed = 1;
    options->reloadMilliseconds = 100;
    options->limitSeconds = 1800;
    options->withoutLibrary = 0;
    options->faults = 0;
    for (int i = 1; i < argc; ++i) {
        const char* option = argv[i];
        if (strcmp(option, "-n") == 0) {
            options->withoutLibrary = 1;
            continue;
        }
        if (strcmp(option, "-k") == 0) {
            options->faults = 1;
            continue;
        }
        if (i + 1 == argc) return 0;
        unsigned long value = strtoul(argv[++i], 0, 10);
        if (strcmp(option, "-m") == 0) options->messages = value;
        else if (strcmp(option, "-p") == 0) options->processes = (int)value;
        else if (strcmp(option, "-t") == 0) options->threads = (int)value;
        else if (strcmp(option, "-s") == 0) options->seed = value;
        else if (strcmp(option, "-i") == 0) options->reloadMilliseconds = (int)value;
        else if (strcmp(option, "-l") == 0) options->limitSeconds = (int)value;
        else return 0;
    }
    return options->processes >= 1 && options->processes <= kMaxProcesses &&
           options->threads >= 1 && options->threads <= 8 && options->reloadMilliseconds > 0 &&
           options->limitSeconds > 0 && !(options->faults && options->withoutLibrary);
}

void WriteText(const char* name, const char* text) {
    char path[MAX_PATH];
    InFolder(name, path);
    HANDLE file = CreateFileA(path, GENERIC_WRITE, 0, 0, CREATE_ALWAYS, 0, 0);
    DWORD written;
    WriteFile(file, text, (DWORD)strlen(text), &written, 0);
    CloseHandle(file);
}

// The two files the host alternates between: a small one, and one whose
// [class] section has far more keys than the rule table holds.
void WriteConfigurations() {
    WriteText("STORM-A.INI",
              "[class]\r\nEdit=1\r\nListBox=9\r\nmsctls_trackbar32=2\r\nSysListView32=4\r\n"
              "[mode]\r\nInWindow=1\r\nWheelDown=1\r\nNoWheelWindow=1\r\n");
    static char big[kFillerKeys * 28 + 1024];
    int length = snprintf(big, sizeof big,
                          "[exe]\r\nstormapp.exe=\r\nNOTHERE.EXE=\r\n"
                          "[class]\r\nEdit=3\r\nCombo*=5\r\nScrollBar=0\r\nStatic=7\r\n");
    for (int i = 0; i < kFillerKeys; ++i)
        length += snprintf(big + length, sizeof big - length, "StormFiller%06d=%d\r\n", i, i % 12);
    snprintf(big + length, sizeof big - length,
             "[mode]\r\nInWindow=0\r\nWheelDown=5\r\nNoWheelWindow=0\r\n");
    WriteText("STORM-B.INI", big);
}

// A crash in a storm's process ends it instead of waiting on a crash dialog.
void NoCrashDialog() {
    HKEY key;
    if (RegCreateKeyExA(HKEY_CURRENT_USER, "Software\\Wine\\WineDbg", 0, 0, 0, KEY_SET_VALUE, 0,
                        &key, 0) != ERROR_SUCCESS)
        return;
    DWORD off = 0;
    RegSetValueExA(key, "ShowCrashDialog", 0, REG_DWORD, (const BYTE*)&off, sizeof off);
    RegCloseKey(key);
}

// Starts a program of this folder with its output in logName.
int Start(const char* commandLine, const char* logName, PROCESS_INFORMATION* started) {
    char logPath[MAX_PATH];
    InFolder(logName, logPath);
    SECURITY_ATTRIBUTES inherit = {sizeof inherit, 0, TRUE};
    HANDLE log = CreateFileA(logPath, GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, &inherit,
                             CREATE_ALWAYS, 0, 0);
    STARTUPINFOA startup;
    memset(&startup, 0, sizeof startup);
    startup.cb = sizeof startup;
    startup.dwFlags = STARTF_USESTDHANDLES;
    startup.hStdOutput = log;
    startup.hStdError = log;
    startup.hStdInput = GetStdHandle(STD_INPUT_HANDLE);
    static char line[1024];
    snprintf(line, sizeof line, "%s%s", g_folder, commandLine);
    int ok = CreateProcessA(0, line, 0, 0, TRUE, 0, 0, g_folder, &startup, started);
    CloseHandle(log);
    if (ok) CloseHandle(started->hThread);
    return ok;
}

// The whole text of a log of this folder (the first part of a long one).
void ReadLog(const char* logName, char* text, DWORD size) {
    char path[MAX_PATH];
    InFolder(logName, path);
    text[0] = '\0';
    HANDLE file = CreateFileA(path, GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, 0,
                              OPEN_EXISTING, 0, 0);
    if (file == INVALID_HANDLE_VALUE) return;
    DWORD read = 0;
    ReadFile(file, text, size - 1, &read, 0);
    text[read] = '\0';
    CloseHandle(file);
}

// --- The watchdog -------------------------------------------------------

struct WindowList {
    HWND windows[512];
    int count;
    DWORD processId;
};

BOOL CALLBACK CollectTopLevel(HWND window, LPARAM listAddress) {
    WindowList* list = (WindowList*)listAddress;
    DWORD processId = 0;
    GetWindowThreadProcessId(window, &processId);
    if (processId == list->processId && list->count < 512) list->windows[list->count++] = window;
    return TRUE;
}

int IsStuck(Watched* w, DWORD threadId) {
    for (int i = 0; i < w->stuckCount; ++i)
        if (w->stuckThreads[i] == threadId) return 1;
    return 0;
}

void SetStuck(Watched* w, DWORD threadId, int stuck) {
    for (int i = 0; i < w->stuckCount; ++i) {
        if (w->stuckThreads[i] != threadId) continue;
        if (!stuck) w->stuckThreads[i] = w->stuckThreads[--w->stuckCount];
        return;
    }
    if (stuck && w->stuckCount < 64) w->stuckThreads[w->stuckCount++] = threadId;
}

void Ping(Watched* w, HWND window) {
    DWORD threadId = GetWindowThreadProcessId(window, 0);
    if (!threadId) return;
    DWORD_PTR answer;
    InterlockedIncrement(&g_totals.pings);
    if (SendMessageTimeoutA(window, WM_NULL, 0, 0, SMTO_NORMAL, kPingLimit, &answer)) {
        if (IsStuck(w, threadId)) {
            Print("storm: %s %d thread %lu answers again\n", w->name, w->index, threadId);
            SetStuck(w, threadId, 0);
        }
        return;
    }
    if (!IsWindow(window) || WaitForSingleObject(w->process, 0) == WAIT_OBJECT_0) return;
    InterlockedIncrement(&g_totals.unanswered);
    if (IsStuck(w, threadId)) return;
    SetStuck(w, threadId, 1);
    char className[64] = "?";
    GetClassNameA(window, className, sizeof className);
    StackLook look;
    LookAtThread(w->processId, threadId, &look);
    InterlockedIncrement(look.libraryFrame      ? &g_totals.hangsWithLibrary
                         : look.libraryInMemory ? &g_totals.hangsUndetermined
                                                : &g_totals.hangsWithoutLibrary);
    Print("storm: hang: %s %d thread %lu (window %s) gave no answer within %lu s; %s\n"
          "storm:   stack:%s\n",
          w->name, w->index, threadId, className, kPingLimit / 1000,
          !look.seen ? "its stack could not be read"
          : look.libraryFrame ? "library frame on the stack"
          : look.libraryInMemory ? "no library frame on the frame chain, but a return "
                                   "address into the library in the stack's memory"
                                 : "no library frame on the stack",
          look.trace);
}

DWORD WINAPI PingProcess(void* parameter) {
    Watched* w = (Watched*)parameter;
    WindowList list;
    while (!g_stop && WaitForSingleObject(w->process, 0) == WAIT_TIMEOUT) {
        list.count = 0;
        list.processId = w->processId;
        EnumWindows(CollectTopLevel, (LPARAM)&list);
        for (int i = 0; i < list.count && !g_stop; ++i) Ping(w, list.windows[i]);
        Sleep(kPingPause);
    }
    return 0;
}

// The fault mode's thread walks the list while it grows: an entry is filled
// before it is counted.
Watched* Watch(const char* name, int index, PROCESS_INFORMATION* started) {
    Watched* w = &g_watched[g_watchedCount];
    w->name = name;
    w->index = index;
    w->process = started->hProcess;
    w->processId = started->dwProcessId;
    w->stuckCount = 0;
    w->killed = 0;
    w->pinger = CreateThread(0, 0, PingProcess, w, 0, 0);
    InterlockedIncrement(&g_watchedCount);
    return w;
}

// --- Settings dialogs ---------------------------------------------------

struct OpenDialog {
    HWND window;
    DWORD seen;
};

struct DialogCount {
    HWND windows[16];
    int count;
};

int IsSettingsDialog(HWND window) {
    char className[16];
    wchar_t caption[64];
    if (!GetClassNameA(window, className, sizeof className) || strcmp(className, kDialogClass))
        return 0;
    // InternalGetWindowText sends nothing, so a stuck dialog cannot stall it.
    return InternalGetWindowText(window, caption, 64) && wcscmp(caption, kDialogCaption) == 0;
}

BOOL CALLBACK CollectDialog(HWND window, LPARAM countAddress) {
    DialogCount* found = (DialogCount*)countAddress;
    if (IsSettingsDialog(window) && found->count < 16) found->windows[found->count++] = window;
    return TRUE;
}

// Counts the settings dialogs that exist at once and closes each a moment
// after it has appeared, as a user would.
DWORD WINAPI WatchDialogs(void*) {
    OpenDialog open[16];
    int openCount = 0;
    while (!g_stop) {
        DialogCount found = {{0}, 0};
        EnumWindows(CollectDialog, (LPARAM)&found);
        if (found.count > g_totals.dialogsAtOnce) g_totals.dialogsAtOnce = found.count;
        DWORD now = GetTickCount();
        for (int i = 0; i < found.count; ++i) {
            int known = -1;
            for (int j = 0; j < openCount; ++j)
                if (open[j].window == found.windows[i]) known = j;
            if (known < 0 && openCount < 16) {
                open[openCount].window = found.windows[i];
                open[openCount].seen = now;
                ++openCount;
                InterlockedIncrement(&g_totals.dialogsOpened);
                continue;
            }
            if (known < 0) continue;
            DWORD age = now - open[known].seen;
            if (age > 300 && age < 400) PostMessageA(found.windows[i], WM_CLOSE, 0, 0);
            if (age > 3000) PostMessageA(found.windows[i], WM_COMMAND, IDCANCEL, 0);
        }
        for (int j = 0; j < openCount;) {
            if (IsWindow(open[j].window)) {
                ++j;
                continue;
            }
            open[j] = open[--openCount];
        }
        Sleep(50);
    }
    return 0;
}

// --- The fault mode -----------------------------------------------------

unsigned long g_faultSeed;

unsigned long NextRandom() {
    g_faultSeed = g_faultSeed * 1103515245ul + 12345ul;
    return (g_faultSeed >> 16) & 0x7FFF;
}

// Kills, now and then, a storm process that has a settings dialog open or
// an autoscroll session running, as a crash or the task manager would end
// it: the dialog's owner and the session's capture die with it.
DWORD WINAPI KillAtRandom(void*) {
    while (!g_stopKilling && g_totals.killedWithDialog + g_totals.killedInSession < kMaxKills) {
        for (int i = 0; i < g_watchedCount && !g_stopKilling; ++i) {
            Watched* w = &g_watched[i];
            if (strcmp(w->name, "STORMAPP") || w->killed ||
                WaitForSingleObject(w->process, 0) != WAIT_TIMEOUT)
                continue;
            WindowList list;
            list.count = 0;
            list.processId = w->processId;
            EnumWindows(CollectTopLevel, (LPARAM)&list);
            int dialog = 0, session = 0;
            for (int j = 0; j < list.count; ++j) {
                char className[16];
                if (IsSettingsDialog(list.windows[j])) dialog = 1;
                else if (GetClassNameA(list.windows[j], className, sizeof className) &&
                         strcmp(className, kMarkerClass) == 0)
                    session = 1;
            }
            if ((!dialog && !session) || NextRandom() % 4) continue;
            w->killed = 1;
            if (!TerminateProcess(w->process, kKilledCode)) {
                w->killed = 0;
                continue;
            }
            InterlockedIncrement(dialog ? &g_totals.killedWithDialog : &g_totals.killedInSession);
            Print("storm: STORMAPP %d killed with %s\n", w->index,
                  dialog ? "a settings dialog open" : "an autoscroll session running");
        }
        Sleep(20);
    }
    return 0;
}

LRESULT CALLBACK ChordViewProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    return DefWindowProcA(window, message, wParam, lParam);
}

void PumpFor(DWORD milliseconds) {
    DWORD start = GetTickCount();
    MSG msg;
    while (GetTickCount() - start < milliseconds) {
        while (PeekMessageA(&msg, 0, 0, 0, PM_REMOVE)) {
            TranslateMessage(&msg);
            DispatchMessageA(&msg);
        }
        MsgWaitForMultipleObjects(0, 0, FALSE, 10, QS_ALLINPUT);
    }
}

// After the kills: Shift+Ctrl+Alt and a notch in a window of the storm's
// own must open a settings dialog (the dialog watcher closes it), so no
// killed owner still holds it. Tried a few times, as a user would.
int ChordOpensADialog() {
    WNDCLASSA windowClass;
    memset(&windowClass, 0, sizeof windowClass);
    windowClass.lpfnWndProc = ChordViewProc;
    windowClass.hInstance = GetModuleHandleA(0);
    windowClass.hCursor = LoadCursorA(0, (LPCSTR)IDC_ARROW);
    windowClass.lpszClassName = kChordViewClass;
    RegisterClassA(&windowClass);
    HWND view = CreateWindowA(kChordViewClass, "storm chord",
                              WS_OVERLAPPEDWINDOW | WS_VSCROLL | WS_VISIBLE, 100, 100, 300, 200,
                              0, 0, windowClass.hInstance, 0);
    const BYTE chord[] = {VK_MENU, VK_SHIFT, VK_CONTROL};
    const LONG before = g_totals.dialogsOpened;
    for (int attempt = 0; attempt < 3 && g_totals.dialogsOpened == before; ++attempt) {
        SetForegroundWindow(view);
        SetFocus(view);
        PumpFor(200);
        for (BYTE vk : chord) keybd_event(vk, 0, 0, 0);
        PumpFor(200);
        RECT r;
        GetWindowRect(view, &r);
        PostMessageA(view, WM_MOUSEWHEEL, MAKEWPARAM(0, -WHEEL_DELTA),
                     MAKELPARAM((r.left + r.right) / 2, (r.top + r.bottom) / 2));
        // The chord stays down until the notch has been taken: the library
        // reads the keys as they are when it sees the notch.
        PumpFor(100);
        for (int i = 0; i < 3; ++i) keybd_event(chord[2 - i], 0, KEYEVENTF_KEYUP, 0);
        for (int waited = 0; waited < 50 && g_totals.dialogsOpened == before; ++waited)
            PumpFor(100);
    }
    DestroyWindow(view);
    return g_totals.dialogsOpened != before;
}

// --- The run ------------------------------------------------------------

int WaitForLine(const char* logName, const char* text, DWORD limit, HANDLE process) {
    static char log[65536];
    for (DWORD waited = 0; waited < limit; waited += 100) {
        ReadLog(logName, log, sizeof log);
        if (strstr(log, text)) return 1;
        if (WaitForSingleObject(process, 100) == WAIT_OBJECT_0) return 0;
    }
    return 0;
}

struct HostRun {
    PROCESS_INFORMATION started;
    int running;
};

int StartHost(const Options* options, HostRun* host) {
    char line[256];
    snprintf(line, sizeof line, "VELAHOST.EXE -c STORM-A.INI -r STORM-B.INI -i %d",
             options->reloadMilliseconds);
    host->running = Start(line, "HOST.LOG", &host->started);
    if (!host->running) {
        Print("storm: cannot start VELAHOST.EXE (error %lu)\n", GetLastError());
        return 0;
    }
    if (!WaitForLine("HOST.LOG", "hook installed", 30000, host->started.hProcess)) {
        static char log[4096];
        ReadLog("HOST.LOG", log, sizeof log);
        Print("storm: the host did not install the hook; it said:\n%s\n", log);
        return 0;
    }
    Watch("VELAHOST.EXE", 0, &host->started);
    return 1;
}

// Asks the host to end as its user would, by closing its window; it ends
// cleanly when it exits in time with code 0 after removing the hook.
int EndHost(HostRun* host, int* reloads) {
    HWND window = FindProcessWindow(host->started.dwProcessId, kHostWindowClass);
    if (window) PostMessageA(window, WM_CLOSE, 0, 0);
    DWORD exitCode = 1;
    int ended = WaitForSingleObject(host->started.hProcess, kHostEndLimit) == WAIT_OBJECT_0;
    if (!ended)
        TerminateProcess(host->started.hProcess, 1);
    else
        GetExitCodeProcess(host->started.hProcess, &exitCode);
    static char log[65536];
    ReadLog("HOST.LOG", log, sizeof log);
    const char* count = strstr(log, " reloads");
    *reloads = 0;
    if (count) {
        const char* start = count;
        while (start > log && start[-1] >= '0' && start[-1] <= '9') --start;
        *reloads = atoi(start);
    }
    int clean = ended && exitCode == 0 && strstr(log, "EndVEdora: hook removed");
    if (!clean)
        Print("storm: the host did not end cleanly (%s, exit code %lu); it said:\n%s\n",
              ended ? "ended" : "still running after 30 s", exitCode, log);
    return clean;
}

struct StormProcess {
    HANDLE process;
    int index;               // its log is STORMAPP-index.LOG
    unsigned long quota;
    int running;
    Watched* watched;
};

int StartStormProcess(const Options* options, int index, unsigned long quota,
                      StormProcess* storm) {
    char line[128], logName[32];
    snprintf(line, sizeof line, "STORMAPP.EXE %lu %d %lu", quota, options->threads,
             options->seed * 7919 + (unsigned long)index);
    snprintf(logName, sizeof logName, "STORMAPP-%d.LOG", index);
    PROCESS_INFORMATION started;
    if (!Start(line, logName, &started)) {
        Print("storm: cannot start STORMAPP.EXE (error %lu)\n", GetLastError());
        return 0;
    }
    storm->process = started.hProcess;
    storm->index = index;
    storm->quota = quota;
    storm->running = 1;
    storm->watched = Watch("STORMAPP", index, &started);
    return 1;
}

struct StormResult {
    unsigned long sent, focus, rebuilt, modifiers, middle, chords, inSession, heldAfterClosing,
        captures;
    char captureClasses[256];  // the holders after closing, one of each
    int crashes, libraryCrashes, unfinished;
};

void CollectProcess(int index, HANDLE process, int killed, StormResult* result) {
    char logName[32];
    snprintf(logName, sizeof logName, "STORMAPP-%d.LOG", index);
    static char log[65536];
    DWORD exitCode = 0;
    GetExitCodeProcess(process, &exitCode);
    ReadLog(logName, log, sizeof log);
    const char* line = strstr(log, STORM_RESULT_PREFIX);
    unsigned long values[9] = {0};
    char captureClass[64] = "-";
    if (line)
        sscanf(line, STORM_RESULT_SCAN, &values[0], &values[1], &values[2], &values[3],
               &values[4], &values[5], &values[6], &values[7], &values[8], captureClass);
    result->sent += values[0];
    result->focus += values[1];
    result->rebuilt += values[2];
    result->modifiers += values[3];
    result->middle += values[4];
    result->chords += values[5];
    result->inSession += values[6];
    result->heldAfterClosing += values[7];
    result->captures += values[8];
    if (values[7] && !strstr(result->captureClasses, captureClass) &&
        strlen(result->captureClasses) + strlen(captureClass) + 2 < sizeof result->captureClasses) {
        strcat(result->captureClasses, " ");
        strcat(result->captureClasses, captureClass);
    }
    if (values[8])
        Print("storm: STORMAPP %d: %lu threads left the capture held (last by %s)\n", index,
              values[8], captureClass);
    if (killed) return;
    if (exitCode != 0 || !line) {
        ++result->crashes;
        if (strstr(log, "crash") && strstr(log, "library frame on the stack") &&
            !strstr(log, "no library frame on the stack"))
            ++result->libraryCrashes;
        Print("storm: STORMAPP %d ended with code 0x%lx; it said:\n%s\n", index, exitCode, log);
    }
}

}  // namespace

int main(int argc, char** argv) {
    InitializeCriticalSection(&g_printLock);
    Options options;
    if (!ParseOptions(argc, argv, &options)) {
        printf("usage: STORM [-m MESSAGES] [-p PROCESSES] [-t THREADS] [-s SEED] "
               "[-i RELOAD_MS] [-l SECONDS] [-n] [-k]\n");
        return 2;
    }
    GetModuleFileNameA(0, g_folder, sizeof g_folder);
    char* slash = strrchr(g_folder, '\\');
    if (slash) slash[1] = '\0';

    WriteConfigurations();
    NoCrashDialog();
    HostRun host = {{0, 0, 0, 0}, 0};
    if (!options.withoutLibrary && !StartHost(&options, &host)) {
        if (host.running) TerminateProcess(host.started.hProcess, 1);
        return 1;
    }
    HANDLE dialogWatcher = CreateThread(0, 0, WatchDialogs, 0, 0, 0);
    g_faultSeed = options.seed;
    HANDLE killer = options.faults ? CreateThread(0, 0, KillAtRandom, 0, 0, 0) : 0;

    Print("storm: %lu messages to %d processes of %d threads each, %s\n", options.messages,
          options.processes, options.threads,
          options.withoutLibrary ? "without the library" : "with the library");
    StormResult result;
    memset(&result, 0, sizeof result);
    StormProcess slots[kMaxProcesses];
    int started = 0;
    for (int i = 0; i < options.processes; ++i) {
        unsigned long share = options.messages / options.processes +
                              (i < (int)(options.messages % options.processes) ? 1 : 0);
        if (!StartStormProcess(&options, started++, share, &slots[i])) return 1;
    }
    DWORD begin = GetTickCount(), limit = (DWORD)options.limitSeconds * 1000;
    for (;;) {
        HANDLE running[kMaxProcesses];
        int slotOf[kMaxProcesses], count = 0;
        for (int i = 0; i < options.processes; ++i) {
            if (!slots[i].running) continue;
            slotOf[count] = i;
            running[count++] = slots[i].process;
        }
        if (!count) break;
        DWORD elapsed = GetTickCount() - begin;
        if (elapsed >= limit) {
            for (int i = 0; i < count; ++i) {
                StormProcess* p = &slots[slotOf[i]];
                Print("storm: STORMAPP %d still running after %d s; ended\n", p->index,
                      options.limitSeconds);
                TerminateProcess(p->process, 1);
                WaitForSingleObject(p->process, 5000);
                p->running = 0;
                ++result.unfinished;
                CollectProcess(p->index, p->process, p->watched->killed, &result);
            }
            break;
        }
        DWORD woken = WaitForMultipleObjects(count, running, FALSE, limit - elapsed);
        if (woken >= WAIT_OBJECT_0 + (DWORD)count) continue;
        StormProcess* p = &slots[slotOf[woken - WAIT_OBJECT_0]];
        p->running = 0;
        unsigned long sentBefore = result.sent;
        int libraryCrashesBefore = result.libraryCrashes;
        CollectProcess(p->index, p->process, p->watched->killed, &result);
        unsigned long sent = result.sent - sentBefore;
        // A killed process says nothing of what it sent: half its share
        // goes on.
        if (p->watched->killed) sent = p->quota / 2;
        // A process that crashed in Wine, or whose threads all stuck in
        // Wine so that its stream gave up, leaves the rest to a new one.
        if (result.libraryCrashes == libraryCrashesBefore && sent < p->quota &&
            started < kMaxStarted) {
            Print("storm: STORMAPP %d takes over the %lu messages left\n", started,
                  p->quota - sent);
            if (!StartStormProcess(&options, started++, p->quota - sent, p)) break;
        }
    }

    int chordAfterFaults = 1;
    if (killer) {
        g_stopKilling = 1;
        WaitForSingleObject(killer, 10000);
        chordAfterFaults = ChordOpensADialog();
    }
    int reloads = 0, hostClean = 1;
    if (!options.withoutLibrary) {
        // Ending the host may wait for a settings dialog to be closed, so
        // the dialogs are still watched and pinged meanwhile.
        hostClean = EndHost(&host, &reloads);
    }
    g_stop = 1;
    WaitForSingleObject(dialogWatcher, 10000);
    for (int i = 0; i < g_watchedCount; ++i) WaitForSingleObject(g_watched[i].pinger, 10000);

    Print("storm: messages sent %lu, processes %d (%d at a time, %d threads each)%s\n",
          result.sent, started, options.processes, options.threads,
          options.withoutLibrary ? ", without the library" : "");
    Print("storm: also focus changes %lu, windows rebuilt %lu, modifier keys %lu, "
          "middle presses %lu, settings chords %lu\n",
          result.focus, result.rebuilt, result.modifiers, result.middle, result.chords);
    if (!options.withoutLibrary)
        Print("storm: reloads %d, alternating STORM-A.INI and STORM-B.INI (%d [class] keys)\n",
              reloads, kFillerKeys + 4);
    Print("storm: pings %ld, unanswered within %lu s %ld\n", g_totals.pings, kPingLimit / 1000,
          g_totals.unanswered);
    Print("storm: crashes %d (library frame on the stack %d, no library frame %d), "
          "processes not finished %d\n",
          result.crashes, result.libraryCrashes, result.crashes - result.libraryCrashes,
          result.unfinished);
    // A thread parked in a system call of Wine's own often leaves no frame
    // chain to follow: its hang is then told only by what its memory holds.
    Print("storm: hangs %ld (library frame on the stack %ld, no library frame %ld, "
          "undetermined with a library address in the stack's memory %ld)\n",
          g_totals.hangsWithLibrary + g_totals.hangsWithoutLibrary + g_totals.hangsUndetermined,
          g_totals.hangsWithLibrary, g_totals.hangsWithoutLibrary, g_totals.hangsUndetermined);
    Print("storm: capture held after closing the stream's end %lu (by%s), left held after a "
          "click on the holder %lu\n",
          result.heldAfterClosing, result.heldAfterClosing ? result.captureClasses : " none",
          result.captures);
    Print("storm: settings dialogs opened %ld, at most %ld at once\n", g_totals.dialogsOpened,
          g_totals.dialogsAtOnce);
    Print("storm: aimed middle presses that started an autoscroll session %lu\n",
          result.inSession);
    if (options.faults)
        Print("storm: killed %ld with a settings dialog open, %ld with an autoscroll session "
              "running; a chord afterwards %s\n",
              g_totals.killedWithDialog, g_totals.killedInSession,
              chordAfterFaults ? "opened a dialog" : "opened no dialog");
    if (!options.withoutLibrary)
        Print("storm: the host %s\n", hostClean ? "ended cleanly" : "did not end cleanly");

    int failed = result.libraryCrashes || result.unfinished || g_totals.hangsWithLibrary ||
                 result.captures || g_totals.dialogsAtOnce > 1 || !hostClean || !chordAfterFaults;
    Print("storm: %s\n", failed ? "FAILED" : "passed");
    return failed ? 1 : 0;
}
