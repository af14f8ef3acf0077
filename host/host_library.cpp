#include "host_library.h"

#include <stdio.h>
#include <string.h>

#include "config_watch.h"
#include "host_resource_ids.h"
#include "host_state.h"

// GetProcAddress gives a generic function pointer; passing it through
// void (*)(void) marks the cast to the export's real type as intended.
typedef void (*AnyProc)(void);

const char* FindLibraryExports(HMODULE library) {
    g_host.initVEdora = (InitVEdoraProc)(AnyProc)GetProcAddress(library, "InitVEdora");
    g_host.endVEdora = (EndVEdoraProc)(AnyProc)GetProcAddress(library, "EndVEdora");
    g_host.queryEnd = (QueryEndProc)(AnyProc)GetProcAddress(library, "QueryEnd");
    g_host.openSettingsWindow =
        (OpenSettingsWindowProc)(AnyProc)GetProcAddress(library, "OpenSettingsWindow");
    g_host.setPause = (SetPauseProc)(AnyProc)GetProcAddress(library, "SetPause");
    g_host.reloadSettings =
        (ReloadSettingsProc)(AnyProc)GetProcAddress(library, "ReloadSettings");
    g_host.followSettings =
        (FollowSettingsProc)(AnyProc)GetProcAddress(library, "FollowSettings");
    return !g_host.initVEdora           ? "InitVEdora"
           : !g_host.endVEdora          ? "EndVEdora"
           : !g_host.queryEnd           ? "QueryEnd"
           : !g_host.openSettingsWindow ? "OpenSettingsWindow"
           : !g_host.setPause           ? "SetPause"
           : !g_host.reloadSettings     ? "ReloadSettings"
           : !g_host.followSettings     ? "FollowSettings"
                                        : 0;
}

// InitVEdora's answer; a refusal with the resolved path left in the buffer
// means another program holds the reload turn.
static int CallInit(const char* configName) {
    memcpy(g_host.configPath, configName, sizeof g_host.configPath);
    return g_host.initVEdora(g_host.configPath);
}

static const char* g_retriedName;  // the configuration the retries start on
static int g_retryStarted;

static BOOL CALLBACK CloseTurnNotice(HWND window, LPARAM) {
    char name[16] = "";
    GetClassNameA(window, name, sizeof name);
    if (lstrcmpA(name, "#32770") == 0) PostMessageA(window, WM_COMMAND, IDRETRY, 0);
    return TRUE;
}

static void CALLBACK RetryStart(HWND, UINT, UINT_PTR, DWORD) {
    if (g_retryStarted || !CallInit(g_retriedName)) return;
    g_retryStarted = 1;
    EnumThreadWindows(GetCurrentThreadId(), CloseTurnNotice, 0);
}

enum { kTurnRetryMilliseconds = 1000 };

// The resident host that another program keeps from starting: it tells the
// user, tries again every second while the notice shows and closes it once
// it has started; the user's Cancel ends it.
static int RetryWhileTurnIsHeld(const char* configName) {
    Say("another program holds the reload turn; trying again every second");
    wchar_t caption[64], text[512];
    LoadText(IDS_CAPTION, caption, 64);
    LoadText(IDS_RELOAD_TURN_BUSY, text, 512);
    g_retriedName = configName;
    g_retryStarted = 0;
    UINT_PTR timer = SetTimer(0, 0, kTurnRetryMilliseconds, RetryStart);
    int answer = IDRETRY;
    while (!g_retryStarted && answer == IDRETRY) {
        answer = MessageBoxW(0, text, caption, MB_RETRYCANCEL | MB_ICONWARNING | MB_SETFOREGROUND);
        if (!g_retryStarted && answer == IDRETRY && CallInit(configName)) g_retryStarted = 1;
    }
    KillTimer(0, timer);
    if (!g_retryStarted) Say("the user gave up waiting for the reload turn");
    return g_retryStarted;
}

static int StartOnce(const char* configName) {
    if (CallInit(configName)) return 1;
    if (g_host.configPath[0] && g_host.resident) return RetryWhileTurnIsHeld(configName);
    char text[kArgumentSize + 64];
    snprintf(text, sizeof text, "InitVEdora refused the configuration path \"%s\" (%s)",
             configName, g_host.configPath[0] ? "another program holds the reload turn" : "too long");
    Say(text);
    return 0;
}

int StartSystem(const char* configName) {
    if (!StartOnce(configName)) return 0;
    NoteLoadedConfig();
    return 1;
}

void Reload(void) {
    if (g_host.systemEnded) return;
    const Options* options = g_host.options;
    ++g_host.reloads;
    StartSystem(g_host.reloads % 2 ? options->reloadName : options->configName);
}
