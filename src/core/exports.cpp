// The functions the host application calls.
#include <string.h>
#include <windows.h>

#include "config/settings_loader.h"
#include "core/ansi_code_page.h"
#include "core/cross_bitness_mapping.h"
#include "core/message_hook.h"
#include "core/module_file_name.h"
#include "core/module_state.h"
#include "core/path_split.h"
#include "core/exports.h"
#include "core/shared_settings.h"
#include "dialogs/settings_dialog_owner.h"
#include "dialogs/settings_window.h"

// The hook this process installed and has not removed. The shared handle is
// the one installed last by any process: it outlives EndVEdora, a removed
// handle's value may come back for someone else's hook, and a second host
// on the same library replaces it. So a host removes only its own hook.
static HHOOK g_ownHook = 0;

extern "C" int WINAPI InitVEdora(char* configName) {
    char exePath[kPathSize];
    const char* exe = ReadModuleFileName(0, exePath, sizeof exePath) ? exePath : 0;
    char resolved[kPathSize];
    if (!ResolveConfigPath(configName, exe, IsAnsiLeadByte, resolved, sizeof resolved)) {
        configName[0] = '\0';
        return 0;
    }
    // The path changes in the same turn as the reload, so that no reload in
    // another process reads it half written. A turn that does not come
    // leaves the resolved path in the caller's buffer: the caller may try
    // again.
    HANDLE turn;
    if (!TakeReloadTurnToStart(&turn)) {
        strcpy(configName, resolved);
        return 0;
    }
    // strncpy fills the rest with NULs: whatever the stack held after the
    // path would otherwise be readable by every process.
    strncpy(g_shared.configPath, resolved, sizeof g_shared.configPath);
    strcpy(configName, resolved);
    // A new configuration: nothing read from an earlier one may stay in use,
    // here or in any process that still maps the library.
    AdvanceSettingsGeneration();
    LoadSettings();
    EndReloadTurn(turn);

    if (g_ownHook) UnhookWindowsHookEx(g_ownHook);
    if (g_shared.isNT && g_modeNT)
        g_shared.hook = SetWindowsHookExW(WH_GETMESSAGE, MessageHookProc, g_instance, 0);
    else
        g_shared.hook = SetWindowsHookExA(WH_GETMESSAGE, MessageHookProc, g_instance, 0);
    g_ownHook = g_shared.hook;
    return 1;
}

extern "C" int WINAPI EndVEdora(void) {
    if (!g_shared.hook) return 0;
    HHOOK hook = g_ownHook ? g_ownHook : g_shared.hook;
    g_ownHook = 0;
    return UnhookWindowsHookEx(hook);
}

extern "C" int WINAPI QueryEnd(void) {
    return IsSettingsDialogOpen() ? 0 : 1;
}

extern "C" int WINAPI OpenSettingsWindow(HWND owner) {
    return ShowSettingsWindow(owner);
}

extern "C" int WINAPI SetPause(int paused) {
    return SwapPause(paused ? 1 : 0);
}

extern "C" int WINAPI ReloadSettings(void) {
    return AnnounceSavedSettings();
}

extern "C" int WINAPI FollowSettings(void) {
    return CatchUpWithSavedSettings();
}
