#include "twin_host.h"

#include <stdarg.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include "core/file_names.h"
#include "process_window.h"
#include "twin_choice.h"

const char kHostWindowClass[] = "VelaHostWindow";
const char kNoTwinVariable[] = "VELAHOST_NO_TWIN";

namespace {

const UINT kTwinAnswerMilliseconds = 2000;
const DWORD kTwinEndMilliseconds = 5000;

struct TwinState {
    PROCESS_INFORMATION process;  // hProcess 0: no twin
    char said[400];
};
TwinState g_twin;

typedef BOOL(WINAPI* IsWow64ProcessProc)(HANDLE, PBOOL);
typedef void (*AnyProc)(void);

// A 32-bit program on a 64-bit system. Systems before XP SP2 lack the
// function and are 32-bit; a 64-bit program answers FALSE.
int RunsOn64BitSystem() {
    IsWow64ProcessProc isWow64 = (IsWow64ProcessProc)(AnyProc)GetProcAddress(
        GetModuleHandleA("kernel32.dll"), "IsWow64Process");
    BOOL wow64 = FALSE;
    return isWow64 && isWow64(GetCurrentProcess(), &wow64) && wow64;
}

const char* Said(const char* format, ...) {
    va_list arguments;
    va_start(arguments, format);
    vsnprintf(g_twin.said, sizeof g_twin.said, format, arguments);
    va_end(arguments);
    return g_twin.said;
}

// Wine exports wine_get_version from its ntdll; Windows does not.
int RunsUnderWine() {
    return GetProcAddress(GetModuleHandleA("ntdll.dll"), "wine_get_version") != 0;
}

// The twin's window; 0 while it has none yet, or no longer.
HWND TwinWindow() {
    return FindProcessWindow(g_twin.process.dwProcessId, kHostWindowClass);
}

}  // namespace

const char* StartTwinHost(const char* hostFolder, const char* configPath, int forbidden) {
    const char* variable = getenv(kNoTwinVariable);
    int wine64Bit = GetPrivateProfileIntA("mode", "Wine64Bit", 0, configPath) != 0;
    switch (ChooseTwinStart(RunsOn64BitSystem(), forbidden, variable && variable[0],
                            RunsUnderWine(), wine64Bit)) {
    case kTwinNotNeeded:
        return 0;
    case kTwinForbidden:
        return "a 64-bit system: no 64-bit twin started (-n)";
    case kTwinForbiddenByVariable:
        return Said("a 64-bit system: no 64-bit twin started (%s is set)", kNoTwinVariable);
    case kTwinNotUnderWine:
        return "under Wine: no 64-bit twin started, so that 32-bit programs keep the wheel "
               "([mode] Wine64Bit=1 chooses 64-bit programs)";
    case kTwinStart:
        break;
    }

    char twinPath[MAX_PATH];
    if (strlen(hostFolder) + sizeof HOST_FILE_64 > sizeof twinPath)
        return "cannot start the 64-bit twin: its path is too long";
    strcpy(twinPath, hostFolder);
    strcat(twinPath, HOST_FILE_64);

    // The twin inherits a handle to this process, which it waits on: a
    // process id could name another process once this one is gone.
    HANDLE self = 0;
    if (!DuplicateHandle(GetCurrentProcess(), GetCurrentProcess(), GetCurrentProcess(), &self,
                         SYNCHRONIZE | PROCESS_QUERY_INFORMATION, TRUE, 0))
        return Said("cannot start the 64-bit twin %s (error %lu)", twinPath, GetLastError());
    // CreateProcessA may write into the command line.
    static char line[2 * MAX_PATH + 1100];
    snprintf(line, sizeof line, "\"%s\" -twin %lu -c \"%s\"", twinPath,
             (unsigned long)(ULONG_PTR)self, configPath);
    // The twin writes where the host writes.
    STARTUPINFOA startup;
    memset(&startup, 0, sizeof startup);
    startup.cb = sizeof startup;
    startup.dwFlags = STARTF_USESTDHANDLES;
    startup.hStdInput = GetStdHandle(STD_INPUT_HANDLE);
    startup.hStdOutput = GetStdHandle(STD_OUTPUT_HANDLE);
    startup.hStdError = GetStdHandle(STD_ERROR_HANDLE);
    BOOL started = CreateProcessA(twinPath, line, 0, 0, TRUE, 0, 0, 0, &startup, &g_twin.process);
    DWORD error = GetLastError();
    CloseHandle(self);
    if (!started) {
        memset(&g_twin.process, 0, sizeof g_twin.process);
        return Said("cannot start the 64-bit twin %s (error %lu)", twinPath, error);
    }
    CloseHandle(g_twin.process.hThread);
    g_twin.process.hThread = 0;
    return Said("started the 64-bit twin %s (process %lu)", twinPath, g_twin.process.dwProcessId);
}

int TwinQueryEnd(void) {
    if (!g_twin.process.hProcess) return 1;
    HWND window = TwinWindow();
    DWORD_PTR answer = 1;
    // A twin that is gone, or does not answer, keeps nothing from ending;
    // an open dialog of either bitness also shows in the host's QueryEnd.
    if (!window || !SendMessageTimeoutA(window, kTwinQueryEndMessage, 0, 0, SMTO_ABORTIFHUNG,
                                        kTwinAnswerMilliseconds, &answer))
        return 1;
    return answer != 0;
}

const char* EndTwinHost(void) {
    if (!g_twin.process.hProcess) return 0;
    HWND window = TwinWindow();
    // A twin still starting has no window yet; it ends when it sees the
    // host gone.
    DWORD waited = WAIT_TIMEOUT;
    if (window) {
        PostMessageA(window, WM_CLOSE, 0, 0);
        waited = WaitForSingleObject(g_twin.process.hProcess, kTwinEndMilliseconds);
    }
    DWORD exitCode = 0;
    GetExitCodeProcess(g_twin.process.hProcess, &exitCode);
    CloseHandle(g_twin.process.hProcess);
    memset(&g_twin.process, 0, sizeof g_twin.process);
    if (waited != WAIT_OBJECT_0) return "the 64-bit twin ends with the host";
    return Said("the 64-bit twin ended with code %lu", exitCode);
}

HANDLE TwinnedHost(const char* handleValue) {
    char* end = 0;
    unsigned long value = strtoul(handleValue, &end, 10);
    HANDLE host = (HANDLE)(ULONG_PTR)value;
    if (!value || *end || WaitForSingleObject(host, 0) == WAIT_FAILED) return 0;
    return host;
}
