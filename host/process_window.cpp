#include "process_window.h"

#include <string.h>

namespace {

struct WindowSearch {
    DWORD processId;
    const char* className;
    HWND found;
};

BOOL CALLBACK TestWindow(HWND window, LPARAM parameter) {
    WindowSearch* search = (WindowSearch*)parameter;
    DWORD processId = 0;
    GetWindowThreadProcessId(window, &processId);
    char className[64];
    if (processId != search->processId || !GetClassNameA(window, className, sizeof className) ||
        strcmp(className, search->className) != 0)
        return TRUE;
    search->found = window;
    return FALSE;
}

}  // namespace

HWND FindProcessWindow(DWORD processId, const char* className) {
    WindowSearch search = {processId, className, 0};
    EnumWindows(TestWindow, (LPARAM)&search);
    return search.found;
}
