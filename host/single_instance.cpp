#include "single_instance.h"

#include <windows.h>

int ClaimSingleInstance(void) {
    // Without a namespace prefix the name is the session's own; the handle
    // stays open for the life of the process.
    HANDLE mutex = CreateMutexA(0, FALSE, "VelaHostResident");
    return mutex && GetLastError() != ERROR_ALREADY_EXISTS;
}

int ShowRunningHostMenu(unsigned commandId) {
    HWND window = FindWindowA("VelaHostWindow", 0);
    if (!window) return 0;
    DWORD process = 0;
    GetWindowThreadProcessId(window, &process);
    AllowSetForegroundWindow(process);
    return PostMessageA(window, WM_COMMAND, commandId, 0);
}
