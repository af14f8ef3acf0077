// The three functions the host application calls.
#include <string.h>
#include <windows.h>

#include "config/settings_loader.h"
#include "core/ansi_code_page.h"
#include "core/message_hook.h"
#include "core/module_file_name.h"
#include "core/module_state.h"
#include "core/path_split.h"
#include "core/exports.h"
#include "core/shared_settings.h"
#include "keys/key_bindings.h"

// Whether this process installed the hook it holds and has not removed it.
// The shared handle outlives EndVEdora, and a removed handle's value may
// come back for someone else's hook, so only a live one is ever removed again.
static int g_hookLive = 0;

extern "C" int WINAPI InitVEdora(char* configName) {
    char exePath[kPathSize];
    const char* exe = ReadModuleFileName(0, exePath, sizeof exePath) ? exePath : 0;
    char resolved[kPathSize];
    if (!ResolveConfigPath(configName, exe, IsAnsiLeadByte, resolved, sizeof resolved)) {
        configName[0] = '\0';
        return 0;
    }
    // strncpy fills the rest with NULs: whatever the stack held after the
    // path would otherwise be readable by every process.
    strncpy(g_shared.configPath, resolved, sizeof g_shared.configPath);
    strcpy(configName, resolved);
    // A new configuration: no key binding of an earlier one may stay in use,
    // here or in any process that still maps the library.
    InvalidateKeyBindings();
    LoadSettings();

    if (g_hookLive) UnhookWindowsHookEx(g_shared.hook);
    if (g_shared.isNT && g_modeNT)
        g_shared.hook = SetWindowsHookExW(WH_GETMESSAGE, MessageHookProc, g_instance, 0);
    else
        g_shared.hook = SetWindowsHookExA(WH_GETMESSAGE, MessageHookProc, g_instance, 0);
    g_hookLive = g_shared.hook != 0;
    return 1;
}

extern "C" int WINAPI EndVEdora(void) {
    if (!g_shared.hook) return 0;
    g_hookLive = 0;
    return UnhookWindowsHookEx(g_shared.hook);
}

extern "C" int WINAPI QueryEnd(void) {
    return g_shared.settingsDialogOpen == 0 ? 1 : 0;
}
