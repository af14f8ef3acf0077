#include <windows.h>

#include "core/module_state.h"

extern "C" BOOL WINAPI DllMain(HINSTANCE instance, DWORD reason, LPVOID) {
    if (reason == DLL_PROCESS_ATTACH) AttachProcess(instance);
    else if (reason == DLL_PROCESS_DETACH) DetachProcess();
    return TRUE;
}
