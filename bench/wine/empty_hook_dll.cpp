// EMPTYHOOK.DLL: the floor of what a system-wide hook costs, a
// WH_GETMESSAGE hook that only calls the next one, in a library of its own
// and installed for every thread the way the library's host installs
// VELAROLL.DLL, so that both pay the same platform costs. A second hook adds
// to it the one call a middle press without any binding must make: the
// queue-status test of keys still waiting.
#include <windows.h>

static HINSTANCE g_instance;

static LRESULT CALLBACK EmptyHookProc(int code, WPARAM wParam, LPARAM lParam) {
    return CallNextHookEx(0, code, wParam, lParam);
}

static LRESULT CALLBACK QueueTestHookProc(int code, WPARAM wParam, LPARAM lParam) {
    const MSG* msg = (const MSG*)lParam;
    if (code == HC_ACTION && wParam == PM_REMOVE && msg->message == WM_MBUTTONDOWN)
        GetQueueStatus(QS_KEY);
    return CallNextHookEx(0, code, wParam, lParam);
}

extern "C" __declspec(dllexport) HHOOK InstallEmptyHook(void) {
    return SetWindowsHookExA(WH_GETMESSAGE, EmptyHookProc, g_instance, 0);
}

extern "C" __declspec(dllexport) HHOOK InstallQueueTestHook(void) {
    return SetWindowsHookExA(WH_GETMESSAGE, QueueTestHookProc, g_instance, 0);
}

BOOL WINAPI DllMain(HINSTANCE instance, DWORD reason, LPVOID) {
    if (reason == DLL_PROCESS_ATTACH) g_instance = instance;
    return TRUE;
}
