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
//
// This file is the start, step by step, with its exit codes. The options
// are read in host_options.cpp, the window's messages run in
// host_window.cpp, the end is weighed in host_end.cpp, the library is
// called in host_library.cpp, the menu's commands run in menu_commands.cpp,
// the configuration file is watched in config_watch.cpp and the twin is
// started in twin_host.cpp.
#include <windows.h>
#include <stdio.h>
#include <string.h>
#include <wchar.h>

#include "core/ansi_code_page.h"
#include "core/file_names.h"
#include "core/path_split.h"
#include "ansi_path.h"
#include "config_watch.h"
#include "host_end.h"
#include "host_resource_ids.h"
#include "host_library.h"
#include "host_mode.h"
#include "host_options.h"
#include "host_state.h"
#include "host_window.h"
#include "replaced_files.h"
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
    kExitHostStays = 9,  // -end: the resident host would not end
};

// This program's full path in the form the ANSI calls open (its short form
// when the long one has characters outside the ANSI code page), the folder
// it lives in with its trailing backslash, and both as the system names
// them; 0 when its path does not fit in kPathSize characters or has no such
// form.
int OwnFolder(char* path, char* folder, wchar_t* widePath, wchar_t* wideFolder) {
    DWORD length = GetModuleFileNameW(0, widePath, kPathSize);
    if (!length || length >= (DWORD)kPathSize) return 0;
    memcpy(wideFolder, widePath, kPathSize * sizeof(wchar_t));
    wchar_t* lastWideSeparator = wcsrchr(wideFolder, L'\\');
    if (lastWideSeparator) lastWideSeparator[1] = L'\0';
    if (!AnsiPathOf(widePath, path, kPathSize)) return 0;
    PathFolder(path, IsAnsiLeadByte, folder, kPathSize);
    return 1;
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
    if (!ParseOptions(GetCommandLineA(), TwinnedHost, &options)) {
        Say("usage: VELAHOST [-c NAME] [-r NAME [-i MILLISECONDS]] [-t SECONDS] [-w] [-n] "
            "[PROGRAM [ARGUMENTS...]] | -end");
        return kExitUsage;
    }
    // The MSI's uninstall ends the session's resident host before it
    // removes the files.
    if (options.endRunning) return EndRunningHost() ? kExitDone : kExitHostStays;

    g_host.resident = ChooseHostMode(options.program != 0, options.endAfterSeconds,
                                     options.endWithProgram, sizeof(void*) == 8) == kHostResident;
    if (g_host.resident && !ClaimSingleInstance()) {
        Say("a resident host runs already; showing its menu");
        ShowRunningHostMenu();
        return kExitDone;
    }

    char libraryPath[kPathSize + 16];
    if (!OwnFolder(g_host.hostPath, g_host.folder, g_host.wideHostPath, g_host.wideFolder)) {
        Say("cannot find " LIBRARY_FILE ": this program's path is longer than 259 characters "
            "or has no form in the ANSI code page");
        if (g_host.resident) TellUser(IDS_PATH_UNUSABLE, 0, 0);
        return kExitNoFolder;
    }
    snprintf(libraryPath, sizeof libraryPath, "%s" LIBRARY_FILE, g_host.folder);

    // The resident host's settings are the user's own, kept apart from the
    // program files that an upgrade replaces.
    if (g_host.resident && !options.configGiven) {
        UserConfig config;
        if (!PrepareUserConfig(g_host.wideFolder, &config)) {
            Say("cannot find the user's application data folder");
            TellUser(IDS_PATH_UNUSABLE, 0, 0);
            return kExitNoUserFolder;
        }
        if (!config.path[0]) {
            Say("the user's configuration file has no path the library can open");
            TellUser(IDS_PATH_UNUSABLE, config.file, 0);
            return kExitNoUserFolder;
        }
        if (config.copy == kUserConfigMade) Say("the user's configuration file was made from the sample");
        if (config.copy == kUserConfigNotMade) {
            char text[kPathSize + 96];
            snprintf(text, sizeof text, "cannot make the user's configuration file %s (error %lu)",
                     config.path, config.error);
            Say(text);
            TellUser(IDS_CONFIG_NOT_MADE, config.file, config.error);
        }
        lstrcpynA(options.configName, config.path, sizeof options.configName);
    }
    RemoveReplacedFiles(g_host.wideFolder);

    HMODULE library = LoadLibraryA(libraryPath);
    if (!library) {
        char text[kArgumentSize + 64];
        snprintf(text, sizeof text, "cannot load %s (error %lu)", libraryPath, GetLastError());
        Say(text);
        return kExitNoLibrary;
    }
    if (const char* missing = FindLibraryExports(library)) {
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

    if (!StartSystem(options.configName)) {
        DestroyWindow(window);
        FreeLibrary(library);
        return kExitConfigRejected;
    }
    char text[kArgumentSize + 64];
    snprintf(text, sizeof text, "configuration %s", g_host.configPath);
    Say(text);
    SetStatus(window, 0, text);
    Say("hook installed");
    SetStatus(window, 1, "Hook installed. Close this window to end.");
    if (!options.twinnedHost) {
        if (const char* said = StartTwinHost(g_host.folder, g_host.configPath, options.noTwin)) Say(said);
    }
    // Hand edits apply at once; the twin reads the file that the host
    // watches, after the host's reload has moved the settings on.
    if (!options.twinnedHost) StartConfigWatch(window);
    if (g_host.resident) {
        // A pause lasts only while this host runs: one left by a host that
        // ended without taking it back, with programs still mapping the
        // library, ends here.
        g_host.setPause(0);
        ShowHostIcon(window, instance);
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

    StopConfigWatch();
    EndSystem();
    if (started.hProcess) CloseHandle(started.hProcess);
    FreeLibrary(library);
    return kExitDone;
}
