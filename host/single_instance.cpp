#include "single_instance.h"

#include <windows.h>

#include "host_resource_ids.h"
#include "twin_host.h"

const char kResidentName[] = "VelaHostResident";

int ClaimSingleInstance(void) {
    // Without a namespace prefix the name is the session's own; the handle
    // stays open for the life of the process.
    HANDLE mutex = CreateMutexA(0, FALSE, kResidentName);
    return mutex && GetLastError() != ERROR_ALREADY_EXISTS;
}

namespace {

// How long a host may take to show its window, to answer, and to go.
const DWORD kWindowMilliseconds = 10000;
const DWORD kAnswerMilliseconds = 5000;
const DWORD kGoneMilliseconds = 10000;
const DWORD kLookMilliseconds = 100;

}  // namespace

int EndRunningHost(void) {
    HWND window = 0;
    for (DWORD waited = 0; !(window = FindWindowA(kHostWindowClass, kResidentName));
         waited += kLookMilliseconds) {
        HANDLE mutex = OpenMutexA(SYNCHRONIZE, FALSE, kResidentName);
        if (!mutex) return 1;
        CloseHandle(mutex);
        if (waited >= kWindowMilliseconds) return 0;
        Sleep(kLookMilliseconds);
    }
    DWORD process = 0;
    GetWindowThreadProcessId(window, &process);
    HANDLE handle = OpenProcess(SYNCHRONIZE, FALSE, process);
    DWORD_PTR answer = 0;
    if (!SendMessageTimeoutA(window, kEndIfAllowedMessage, 0, 0, SMTO_ABORTIFHUNG,
                             kAnswerMilliseconds, &answer))
        answer = 0;
    int ended = answer == 1 && handle && WaitForSingleObject(handle, kGoneMilliseconds) == WAIT_OBJECT_0;
    if (handle) CloseHandle(handle);
    return ended;
}

int ShowRunningHostMenu(void) {
    HWND window = FindWindowA(kHostWindowClass, kResidentName);
    if (!window) return 0;
    DWORD process = 0;
    GetWindowThreadProcessId(window, &process);
    AllowSetForegroundWindow(process);
    return PostMessageA(window, WM_COMMAND, ID_SHOW_MENU, 0);
}
