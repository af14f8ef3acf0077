#include <windows.h>

#include "core/module_state.h"
#include "wheel/thread_wheel_state.h"

extern "C" BOOL WINAPI DllMain(HINSTANCE instance, DWORD reason, LPVOID reserved) {
    if (reason == DLL_PROCESS_ATTACH) AttachProcess(instance);
    else if (reason == DLL_THREAD_DETACH) ReleaseThisThreadWheelState();
    // reserved is set when the whole process is ending.
    else if (reason == DLL_PROCESS_DETACH) DetachProcess(reserved != 0);
    return TRUE;
}
