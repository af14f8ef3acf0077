#include "session_end.h"

typedef BOOL(WINAPI* ReasonCreateProc)(HWND, LPCWSTR);
typedef BOOL(WINAPI* ReasonDestroyProc)(HWND);
typedef void (*AnyProc)(void);

// Looked up at run time: the host runs on systems before Vista too.
static AnyProc User32Function(const char* name) {
    HMODULE user32 = GetModuleHandleA("user32.dll");
    return user32 ? (AnyProc)GetProcAddress(user32, name) : 0;
}

void HoldSessionEnd(HWND window, const wchar_t* reason) {
    ReasonCreateProc create = (ReasonCreateProc)User32Function("ShutdownBlockReasonCreate");
    if (create) create(window, reason);
}

void ReleaseSessionEnd(HWND window) {
    ReasonDestroyProc destroy = (ReasonDestroyProc)User32Function("ShutdownBlockReasonDestroy");
    if (destroy) destroy(window);
}
