// VELAHOST.EXE: the host of VELAROLL.DLL (built for 64-bit Windows,
// VELAHO64.EXE with VELARO64.DLL). It loads the library from its own
// folder, starts the system with InitVEdora, and ends it with EndVEdora
// once QueryEnd allows it. On a 64-bit system it also starts its 64-bit
// twin (twin_host.h) and asks the twin's library too before it ends. The
// 32-bit host started without a program to try, -t or -w is the resident
// host: one per session, an icon in the notification area with a menu, the
// user's configuration file in the application data folder. Otherwise it
// is a host for trying the library: it can start a program to try it on
// and keeps a small window.
//
//   VELAHOST [-c NAME] [-r NAME [-i MILLISECONDS]] [-t SECONDS] [-w] [-n]
//            [PROGRAM [ARGUMENTS...]]
//     -c NAME, /config NAME   configuration file (default VELAROLL.INI
//                             beside the host; the resident host's default
//                             is APPDATA\VELAROLL\VELAROLL.INI)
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

#include "core/ansi_code_page.h"
#include "core/file_names.h"
#include "core/module_file_name.h"
#include "core/path_split.h"
#include "dialogs/help_viewer.h"
#include "host_mode.h"
#include "host_resource_ids.h"
#include "notification_icon.h"
#include "session_end.h"
#include "sign_in_start.h"
#include "single_instance.h"
#include "twin_host.h"
#include "user_config.h"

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
    kExitNoUserFolder = 8,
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
    int configGiven;         // 1: -c named the configuration file
    char reloadName[kArgumentSize];  // empty: no reloads
    int reloadMilliseconds;
    int endAfterSeconds;     // 0: no time limit
    int endWithProgram;      // 1: end when the started program exits
    int noTwin;              // 1: start no 64-bit twin
    HANDLE twinnedHost;      // the host this program is the twin of, or 0
    const char* program;     // rest of the command line, or 0
};

// Who asks the host to end, which decides what a refusal does.
enum EndAsker {
    kEndByClose,    // WM_CLOSE (the trial options, the setup program): end once allowed
    kEndByUser,     // the menu's quit: say why not, and stay
    kEndBySession,  // sign-out or shutdown: hold it, and stay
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
    int resident;            // the resident host, with its notification icon
    UINT taskbarCreated;     // registered "TaskbarCreated": the icons are gone
    HICON icon;
    char folder[kPathSize];  // this program's folder, with its backslash
    char hostPath[kPathSize];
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
    options->configGiven = 0;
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
            options->configGiven = 1;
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

// A text of the host's resources, in the ANSI code page.
void LoadText(UINT id, char* text, int size) {
    if (!LoadStringA(GetModuleHandleA(0), id, text, size)) text[0] = '\0';
}

// A request to end: granted at once when QueryEnd allows it (the twin's
// too). Otherwise a close is retried on a timer until it does, the user is
// told why the host stays, and a sign-out is held with the reason the
// system shows. Returns 1 when the host may end now.
int RequestEnd(HWND window, EndAsker asker) {
    if (g_host.queryEnd() && TwinQueryEnd()) {
        if (g_host.waitingForDialog) KillTimer(window, kRetryTimer);
        g_host.waitingForDialog = 0;
        return 1;
    }
    if (asker == kEndByUser) {
        Say("QueryEnd answered 0: a settings dialog is open; staying");
        char caption[64], text[256];
        LoadText(IDS_CAPTION, caption, sizeof caption);
        LoadText(IDS_DIALOG_OPEN, text, sizeof text);
        MessageBoxA(window, text, caption, MB_OK | MB_ICONINFORMATION | MB_SETFOREGROUND);
    } else if (asker == kEndBySession) {
        Say("QueryEnd answered 0: a settings dialog is open; holding the end of the session");
        wchar_t reason[128];
        if (!LoadStringW(GetModuleHandleA(0), IDS_SIGN_OUT_HELD, reason, 128)) reason[0] = 0;
        HoldSessionEnd(window, reason);
    } else if (!g_host.waitingForDialog) {
        g_host.waitingForDialog = 1;
        Say("QueryEnd answered 0: a settings dialog is open; ending once it is closed");
        SetStatus(window, 2, "Waiting: a settings dialog is open.");
        SetTimer(window, kRetryTimer, kRetryMilliseconds, 0);
    }
    return 0;
}

void AddHostIcon(HWND window) {
    char tip[64];
    LoadText(IDS_TOOLTIP, tip, sizeof tip);
    if (AddNotificationIcon(window, g_host.icon, tip))
        Say("notification icon added");
    else
        Say("the notification area refused the icon");
}

// The resident host's menu commands.
void RunCommand(HWND window, UINT command) {
    switch (command) {
    case ID_SHOW_MENU:
        ShowHostMenu(window, IsStartedAtSignIn());
        break;
    case ID_OPEN_CONFIG:
        // The editor the system associates with .INI files.
        ShellExecuteA(window, "open", g_host.configPath, 0, 0, SW_SHOWNORMAL);
        break;
    case ID_HELP_CONTENTS: {
        // The help file beside the host, as the library finds it beside itself.
        char helpPath[kPathSize];
        if (BuildHelpPath(g_host.hostPath, IsAnsiLeadByte, helpPath, sizeof helpPath))
            ShowHelp(window, helpPath, HELP_CONTENTS, 0);
        break;
    }
    case ID_START_AT_SIGN_IN: {
        int on = !IsStartedAtSignIn();
        if (SetStartedAtSignIn(on, g_host.hostPath))
            Say(on ? "start at sign-in: on" : "start at sign-in: off");
        break;
    }
    case ID_QUIT:
        if (RequestEnd(window, kEndByUser)) DestroyWindow(window);
        break;
    }
}

LRESULT CALLBACK HostWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (g_host.resident && message == g_host.taskbarCreated) {
        AddHostIcon(window);
        return 0;
    }
    switch (message) {
    case WM_CLOSE:
        if (RequestEnd(window, kEndByClose)) DestroyWindow(window);
        return 0;
    case kNotifyIconMessage:
        if (lParam == WM_RBUTTONUP || lParam == WM_LBUTTONUP) RunCommand(window, ID_SHOW_MENU);
        return 0;
    case WM_COMMAND:
        if (g_host.resident) RunCommand(window, LOWORD(wParam));
        return 0;
    case WM_TIMER:
        if (wParam == kEndTimer) {
            KillTimer(window, kEndTimer);
            Say("time is up; asking to end");
            PostMessageA(window, WM_CLOSE, 0, 0);
        } else if (wParam == kReloadTimer) {
            Reload();
        } else if (wParam == kRetryTimer && RequestEnd(window, kEndByClose)) {
            Say("the settings dialog is closed; ending");
            DestroyWindow(window);
        }
        return 0;
    case WM_QUERYENDSESSION:
        return RequestEnd(window, kEndBySession);
    case kTwinQueryEndMessage:
        return g_host.queryEnd();
    case WM_ENDSESSION:
        if (wParam)
            EndSystem();
        else
            ReleaseSessionEnd(window);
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
        if (g_host.resident) RemoveNotificationIcon(window);
        PostQuitMessage(0);
        return 0;
    }
    return DefWindowProcA(window, message, wParam, lParam);
}

// This program's full path, and the folder it lives in with its trailing
// backslash; 0 when its path does not fit in kPathSize bytes.
int OwnFolder(char* path, char* folder) {
    if (!ReadModuleFileName(0, path, kPathSize)) return 0;
    memcpy(folder, path, kPathSize);
    char* lastSeparator = 0;
    for (char* p = folder; *p; p = CharNextA(p))
        if (*p == '\\' || *p == '/') lastSeparator = p;
    if (lastSeparator)
        lastSeparator[1] = '\0';
    else
        folder[0] = '\0';
    return 1;
}

// The trial host's window is shown; the resident host's stays hidden
// behind its notification icon, and the twin's too: the host's own shows
// the state.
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

    g_host.resident = ChooseHostMode(options.program != 0, options.endAfterSeconds,
                                     options.endWithProgram, sizeof(void*) == 8) == kHostResident;
    if (g_host.resident && !ClaimSingleInstance()) {
        Say("a resident host runs already; showing its menu");
        ShowRunningHostMenu();
        return kExitDone;
    }

    char libraryPath[kPathSize + 16];
    if (!OwnFolder(g_host.hostPath, g_host.folder)) {
        Say("cannot find " LIBRARY_FILE ": this program's path is longer than 259 bytes");
        return kExitNoFolder;
    }
    snprintf(libraryPath, sizeof libraryPath, "%s" LIBRARY_FILE, g_host.folder);

    // The resident host's settings are the user's own, kept apart from the
    // program files that an upgrade replaces.
    if (g_host.resident && !options.configGiven) {
        int prepared = PrepareUserConfig(g_host.folder, options.configName);
        if (!prepared) {
            Say("cannot find the user's application data folder");
            return kExitNoUserFolder;
        }
        if (prepared == 1) Say("the user's configuration file was made from the sample");
    }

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
    HWND window = CreateHostWindow(instance, !g_host.resident && !options.twinnedHost);
    if (!window) {
        Say("cannot create the host window (is there a display?)");
        FreeLibrary(library);
        return kExitNoWindow;
    }
    if (g_host.resident) SetWindowTextA(window, kResidentName);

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
        if (const char* said = StartTwinHost(g_host.folder, g_host.configPath, options.noTwin)) Say(said);
    }
    if (g_host.resident) {
        g_host.taskbarCreated = RegisterWindowMessageA("TaskbarCreated");
        g_host.icon = (HICON)LoadImageA(instance, MAKEINTRESOURCEA(ID_HOST_ICON), IMAGE_ICON,
                                        GetSystemMetrics(SM_CXSMICON),
                                        GetSystemMetrics(SM_CYSMICON), 0);
        AddHostIcon(window);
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
