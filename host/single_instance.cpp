#include "single_instance.h"

#include <windows.h>

#include "host_resource_ids.h"

const char kResidentName[] = "VelaHostResident";

int ClaimSingleInstance(void) {
    // Without a namespace prefix the name is the session's own; the handle
    // stays open for the life of the process.
    HANDLE mutex = CreateMutexA(0, FALSE, kResidentName);
    return mutex && GetLastError() != ERROR_ALREADY_EXISTS;
}

int ShowRunningHostMenu(void) {
    HWND window = FindWindowA("VelaHostWindow", kResidentName);
    if (!window) return 0;
    DWORD process = 0;
    GetWindowThreadProcessId(window, &process);
    AllowSetForegroundWindow(process);
    return PostMessageA(window, WM_COMMAND, ID_SHOW_MENU, 0);
}
