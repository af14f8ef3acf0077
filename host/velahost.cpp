// VELAHOST.EXE: a host for trying VELAROLL.DLL (built for 64-bit Windows,
// VELAHO64.EXE with VELARO64.DLL). It loads the library from its own
// folder, starts the system with InitVEdora, can start a program to try it
// on, keeps a small window, and ends the system with EndVEdora once
// QueryEnd allows it. On a 64-bit system it also starts its 64-bit twin
// (twin_host.h) and asks the twin's library too before it ends.
//
//   VELAHOST [-c NAME] [-r NAME [-i MILLISECONDS]] [-t SECONDS] [-w] [-n]
//            [PROGRAM [ARGUMENTS...]]
//     -c NAME, /config NAME   configuration file (default VELAROLL.INI)
//     -r NAME, /reload NAME   reload the configuration every -i milliseconds
//                             (default 1000) by calling InitVEdora again,
//                             alternating between NAME and the -c file
//     -i MILLISECONDS, /interval MILLISECONDS
//     -t SECONDS, /time SECONDS   ask to end after that many seconds
//     -w, /wait               ask to end when PROGRAM has exited
//     -n, /notwin             start no 64-bit twin (also: VELAHOST_NO_TWIN set)
//     -twin HANDLE            run as the twin of the host whose process
//                             handle this program inherited: a hidden
//                             window, and the end with the host
// Everything after the options is the command line of PROGRAM, unchanged.
#include <windows.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include "core/file_names.h"
#include "core/module_file_name.h"
#include "twin_host.h"

namespace {

// Exit codes, one per way of failing.
enum ExitCode {
    kExitDone = 0,
    kExitUsage = 1,
    kExitNoLibrary = 2,
    kExitNoExport = 3,
    kExitConfigRejected = 4,
    kExitNoProgram = 5,
    kExitNoWindow = 6,
    kExitNoFolder = 7,
};

const int kPathSize = 260;
// Room for an option's argument; a longer one is a usage error, never cut.
const int kArgumentSize = 1024;
const UINT_PTR kRetryTimer = 1;
const UINT_PTR kEndTimer = 2;
const UINT_PTR kReloadTimer = 3;
const UINT kRetryMilliseconds = 500;

typedef int(WINAPI* InitVEdoraProc)(char*);
typedef int(WINAPI* EndVEdoraProc)(void);
typedef int(WINAPI* QueryEndProc)(void);
// GetProcAddress gives a generic function pointer; passing it through
// void (*)(void) marks the cast to the export's real type as intended.
typedef void (*AnyProc)(void);

struct Options {
    char configName[kArgumentSize];
    char reloadName[kArgumentSize];  // empty: no reloads
    int reloadMilliseconds;
    int endAfterSeconds;     // 0: no time limit
    int endWithProgram;      // 1: end when the started program exits
    int noTwin;              // 1: start no 64-bit twin
    HANDLE twinnedHost;      // the host this program is the twin of, or 0
    const char* program;     // rest of the command line, or 0
};

struct HostState {
    InitVEdoraProc initVEdora;
    EndVEdoraProc endVEdora;
    QueryEndProc queryEnd;
    char configPath[kArgumentSize];  // InitVEdora writes the resolved path here
    int waitingForDialog;    // a close request is pending on QueryEnd
    int systemEnded;         // EndVEdora has been called
    const Options* options;
    int reloads;             // InitVEdora calls after the first
    char status[3][kPathSize + 40];
};

HostState g_host;
const char* g_sayingName = "velahost";

void Say(const char* text) {
    printf("%s: %s\n", g_sayingName, text);
    fflush(stdout);
}

// The next token of a command line: skips blanks, copies one word (double
// quotes group blanks and are dropped) into token. Returns the text after
// it, or 0 when the word does not fit.
const char* NextToken(const char* line, char* token, size_t size) {
    while (*line == ' ' || *line == '\t') ++line;
    size_t length = 0;
    int quoted = 0;
    for (; *line && (quoted || (*line != ' ' && *line != '\t')); ++line) {
        if (*line == '"') {
            quoted = !quoted;
            continue;
        }
        if (length + 1 == size) return 0;
        token[length++] = *line;
    }
    token[length] = '\0';
    return line;
}

int IsOption(const char* token, const char* shortName, const char* longName) {
    return (token[0] == '-' || token[0] == '/') &&
           (lstrcmpiA(token + 1, shortName) == 0 || lstrcmpiA(token + 1, longName) == 0);
}

// Reads the options from the program's command line; 0 on a usage error.
int ParseOptions(const char* commandLine, Options* options) {
    strcpy(options->configName, "VELAROLL.INI");
    options->endAfterSeconds = 0;
    options->endWithProgram = 0;
    options->noTwin = 0;
    options->twinnedHost = 0;
    options->program = 0;
    options->reloadName[0] = '\0';
    options->reloadMilliseconds = 1000;

    char token[kArgumentSize];
    const char* rest = NextToken(commandLine, token, sizeof token);  // our own name
    while (rest) {
        while (*rest == ' ' || *rest == '\t') ++rest;
        if (!*rest) return 1;
        const char* after = NextToken(rest, token, sizeof token);
        if (!after) return 0;
        if (IsOption(token, "c", "config")) {
            after = NextToken(after, token, sizeof token);
            if (!after || !token[0]) return 0;
            strcpy(options->configName, token);
        } else if (IsOption(token, "t", "time")) {
            after = NextToken(after, token, sizeof token);
            if (!after) return 0;
            options->endAfterSeconds = atoi(token);
            if (options->endAfterSeconds <= 0) return 0;
        } else if (IsOption(token, "r", "reload")) {
            after = NextToken(after, token, sizeof token);
            if (!after || !token[0]) return 0;
            strcpy(options->reloadName, token);
        } else if (IsOption(token, "i", "interval")) {
            after = NextToken(after, token, sizeof token);
            if (!after) return 0;
            options->reloadMilliseconds = atoi(token);
            if (options->reloadMilliseconds <= 0) return 0;
        } else if (IsOption(token, "w", "wait")) {
            options->endWithProgram = 1;
        } else if (IsOption(token, "n", "notwin")) {
            options->noTwin = 1;
        } else if (IsOption(token, "twin", "twin")) {
            after = NextToken(after, token, sizeof token);
            if (!after) return 0;
            options->twinnedHost = TwinnedHost(token);
            if (!options->twinnedHost) return 0;
        } else {
            options->program = rest;
            return 1;
        }
        rest = after;
    }
    return 1;
}

void SetStatus(HWND window, int line, const char* text) {
    lstrcpynA(g_host.status[line], text, sizeof g_host.status[line]);
    if (window) InvalidateRect(window, 0, TRUE);
}

// Starts the system again on the other configuration file: the exports
// offer no other way to have the settings read again.
void Reload() {
    if (g_host.systemEnded) return;
    const Options* options = g_host.options;
    ++g_host.reloads;
    const char* name = g_host.reloads % 2 ? options->reloadName : options->configName;
    memcpy(g_host.configPath, name, sizeof g_host.configPath);
    if (!g_host.initVEdora(g_host.configPath)) {
        char text[kArgumentSize + 64];
        snprintf(text, sizeof text,
                 "InitVEdora refused the configuration path \"%s\" (too long, or busy)", name);
        Say(text);
    }
}

void EndSystem() {
    if (g_host.systemEnded) return;
    if (g_host.reloads) {
        char text[64];
        snprintf(text, sizeof text, "%d reloads", g_host.reloads);
        Say(text);
    }
    g_host.systemEnded = 1;
    if (g_host.endVEdora())
        Say("EndVEdora: hook removed");
    else
        Say("EndVEdora: there was no hook to remove");
    if (const char* said = EndTwinHost()) Say(said);
}

// A request to end: granted at once when QueryEnd allows it, otherwise
// retried on a timer until it does. Returns 1 when the host may end now.
int RequestEnd(HWND window) {
    if (g_host.queryEnd() && TwinQueryEnd()) {
        if (g_host.waitingForDialog) KillTimer(window, kRetryTimer);
        g_host.waitingForDialog = 0;
        return 1;
    }
    if (!g_host.waitingForDialog) {
        g_host.waitingForDialog = 1;
        Say("QueryEnd answered 0: a settings dialog is open; ending once it is closed");
        SetStatus(window, 2, "Waiting: a settings dialog is open.");
        SetTimer(window, kRetryTimer, kRetryMilliseconds, 0);
    }
    return 0;
}

LRESULT CALLBACK HostWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_CLOSE:
        if (RequestEnd(window)) DestroyWindow(window);
        return 0;
    case WM_TIMER:
        if (wParam == kEndTimer) {
            KillTimer(window, kEndTimer);
            Say("time is up; asking to end");
            PostMessageA(window, WM_CLOSE, 0, 0);
        } else if (wParam == kReloadTimer) {
            Reload();
        } else if (wParam == kRetryTimer && RequestEnd(window)) {
            Say("the settings dialog is closed; ending");
            DestroyWindow(window);
        }
        return 0;
    case WM_QUERYENDSESSION:
        return RequestEnd(window);
    case kTwinQueryEndMessage:
        return g_host.queryEnd();
    case WM_ENDSESSION:
        if (wParam) EndSystem();
        return 0;
    case WM_PAINT: {
        PAINTSTRUCT paint;
        HDC dc = BeginPaint(window, &paint);
        SetBkMode(dc, TRANSPARENT);
        for (int line = 0; line < 3; ++line)
            TextOutA(dc, 8, 8 + line * 20, g_host.status[line], lstrlenA(g_host.status[line]));
        EndPaint(window, &paint);
        return 0;
    }
    case WM_DESTROY:
        PostQuitMessage(0);
        return 0;
    }
    return DefWindowProcA(window, message, wParam, lParam);
}

// The folder this program lives in, with its trailing backslash; 0 when
// this program's path does not fit in kPathSize bytes.
int OwnFolder(char* folder) {
    if (!ReadModuleFileName(0, folder, kPathSize)) return 0;
    char* lastSeparator = 0;
    for (char* p = folder; *p; p = CharNextA(p))
        if (*p == '\\' || *p == '/') lastSeparator = p;
    if (lastSeparator)
        lastSeparator[1] = '\0';
    else
        folder[0] = '\0';
    return 1;
}

// The twin's window stays hidden: the host's own shows the state.
HWND CreateHostWindow(HINSTANCE instance, int visible) {
    WNDCLASSA windowClass;
    memset(&windowClass, 0, sizeof windowClass);
    windowClass.lpfnWndProc = HostWindowProc;
    windowClass.hInstance = instance;
    windowClass.hCursor = LoadCursorA(0, (LPCSTR)IDC_ARROW);
    windowClass.hbrBackground = (HBRUSH)(COLOR_WINDOW + 1);
    windowClass.lpszClassName = kHostWindowClass;
    RegisterClassA(&windowClass);
    return CreateWindowA(kHostWindowClass, "VELAHOST",
                         WS_OVERLAPPEDWINDOW | (visible ? WS_VISIBLE : 0),
                         CW_USEDEFAULT, CW_USEDEFAULT, 520, 120, 0, 0, instance, 0);
}

// Runs the window's messages until it is destroyed; with a program handle,
// asks the window to close when that program (whatEnds) exits.
void RunMessageLoop(HWND window, HANDLE program, const char* whatEnds) {
    for (;;) {
        DWORD count = program ? 1 : 0;
        DWORD woken = MsgWaitForMultipleObjects(count, &program, FALSE, INFINITE, QS_ALLINPUT);
        if (program && woken == WAIT_OBJECT_0) {
            DWORD exitCode = 0;
            GetExitCodeProcess(program, &exitCode);
            char text[96];
            snprintf(text, sizeof text, "%s exited with code %lu; asking to end", whatEnds,
                     exitCode);
            Say(text);
            program = 0;
            PostMessageA(window, WM_CLOSE, 0, 0);
            continue;
        }
        MSG msg;
        while (PeekMessageA(&msg, 0, 0, 0, PM_REMOVE)) {
            if (msg.message == WM_QUIT) return;
            TranslateMessage(&msg);
            DispatchMessageA(&msg);
        }
    }
}

// Starts the program to try the library on; 0 when it cannot be started.
// CreateProcessA may write into the command line, so it gets a copy; the
// longest command line Windows passes fits.
int StartProgram(const char* commandLine, PROCESS_INFORMATION* started) {
    static char line[32768];
    lstrcpynA(line, commandLine, sizeof line);
    STARTUPINFOA startup;
    memset(&startup, 0, sizeof startup);
    startup.cb = sizeof startup;
    return CreateProcessA(0, line, 0, 0, FALSE, 0, 0, 0, &startup, started);
}

}  // namespace

int main() {
    Options options;
    if (!ParseOptions(GetCommandLineA(), &options)) {
        Say("usage: VELAHOST [-c NAME] [-r NAME [-i MILLISECONDS]] [-t SECONDS] [-w] [-n] "
            "[PROGRAM [ARGUMENTS...]]");
        return kExitUsage;
    }

    char libraryPath[kPathSize + 16];
    if (!OwnFolder(libraryPath)) {
        Say("cannot find " LIBRARY_FILE ": this program's path is longer than 259 bytes");
        return kExitNoFolder;
    }
    strcat(libraryPath, LIBRARY_FILE);
    HMODULE library = LoadLibraryA(libraryPath);
    if (!library) {
        char text[kArgumentSize + 64];
        snprintf(text, sizeof text, "cannot load %s (error %lu)", libraryPath, GetLastError());
        Say(text);
        return kExitNoLibrary;
    }
    g_host.initVEdora = (InitVEdoraProc)(AnyProc)GetProcAddress(library, "InitVEdora");
    g_host.endVEdora = (EndVEdoraProc)(AnyProc)GetProcAddress(library, "EndVEdora");
    g_host.queryEnd = (QueryEndProc)(AnyProc)GetProcAddress(library, "QueryEnd");
    const char* missing = !g_host.initVEdora ? "InitVEdora"
                          : !g_host.endVEdora ? "EndVEdora"
                          : !g_host.queryEnd  ? "QueryEnd"
                                              : 0;
    if (missing) {
        char text[kArgumentSize + 64];
        snprintf(text, sizeof text, "%s does not export %s", libraryPath, missing);
        Say(text);
        FreeLibrary(library);
        return kExitNoExport;
    }

    HINSTANCE instance = GetModuleHandleA(0);
    if (options.twinnedHost) g_sayingName = "velahost twin";
    HWND window = CreateHostWindow(instance, !options.twinnedHost);
    if (!window) {
        Say("cannot create the host window (is there a display?)");
        FreeLibrary(library);
        return kExitNoWindow;
    }

    char text[kArgumentSize + 64];
    memcpy(g_host.configPath, options.configName, sizeof g_host.configPath);
    if (!g_host.initVEdora(g_host.configPath)) {
        snprintf(text, sizeof text,
                 "InitVEdora refused the configuration path \"%s\" (too long, or busy)",
                 options.configName);
        Say(text);
        DestroyWindow(window);
        FreeLibrary(library);
        return kExitConfigRejected;
    }
    snprintf(text, sizeof text, "configuration %s", g_host.configPath);
    Say(text);
    SetStatus(window, 0, text);
    Say("hook installed");
    SetStatus(window, 1, "Hook installed. Close this window to end.");
    if (!options.twinnedHost) {
        if (const char* said = StartTwinHost(g_host.configPath, options.noTwin)) Say(said);
    }

    PROCESS_INFORMATION started;
    memset(&started, 0, sizeof started);
    if (options.program) {
        if (!StartProgram(options.program, &started)) {
            snprintf(text, sizeof text, "cannot start %.200s (error %lu)", options.program,
                     GetLastError());
            Say(text);
            EndSystem();
            DestroyWindow(window);
            FreeLibrary(library);
            return kExitNoProgram;
        }
        snprintf(text, sizeof text, "started %.200s", options.program);
        Say(text);
        CloseHandle(started.hThread);
    }
    if (options.endAfterSeconds)
        SetTimer(window, kEndTimer, (UINT)options.endAfterSeconds * 1000, 0);
    g_host.options = &options;
    if (options.reloadName[0])
        SetTimer(window, kReloadTimer, (UINT)options.reloadMilliseconds, 0);

    if (options.twinnedHost)
        RunMessageLoop(window, options.twinnedHost, "the host");
    else
        RunMessageLoop(window, options.endWithProgram ? started.hProcess : 0,
                       "the started program");

    EndSystem();
    if (started.hProcess) CloseHandle(started.hProcess);
    FreeLibrary(library);
    return kExitDone;
}
