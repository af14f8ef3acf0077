#include "library_in_thread.h"

#include <string.h>

#include "core/cross_bitness_mapping.h"
#include "core/message_hook.h"
#include "core/module_state.h"
#include "core/shared_settings.h"
#include "library_image.h"

void StartLibraryOnThisThread(const char* configName, char* configPath, size_t size) {
    AttachProcess(GetModuleHandleA(0));
    g_shared.hook = SetWindowsHookExA(WH_GETMESSAGE, MessageHookProc, 0, GetCurrentThreadId());
    ProgramFolder(configPath, size);
    strncat(configPath, configName, size - strlen(configPath) - 1);
    strcpy(g_shared.configPath, configPath);
    // As InitVEdora does: what the test loads is read under the generation
    // now in force, so that a save made earlier by another program does
    // not have the hook read the file again over what the test set.
    g_shared.loadedSettingsGeneration = CurrentSettingsGeneration();
}

void StopLibraryOnThisThread(void) {
    UnhookWindowsHookEx(g_shared.hook);
}

void RegisterTestWindowClass(const char* name, WNDPROC proc, HBRUSH background) {
    WNDCLASSA wc = {};
    wc.lpfnWndProc = proc;
    wc.hInstance = GetModuleHandleA(0);
    wc.lpszClassName = name;
    wc.hCursor = LoadCursorA(0, IDC_ARROW);
    wc.hbrBackground = background;
    RegisterClassA(&wc);
}
