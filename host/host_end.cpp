#include "host_end.h"

#include <stdio.h>

#include "host_resource_ids.h"
#include "host_state.h"
#include "session_end.h"
#include "twin_host.h"

int RequestEnd(HWND window, EndAsker asker) {
    // The twin is asked only when the host's own library allows the end.
    int allowed = g_host.queryEnd() && TwinQueryEnd();
    switch (ChooseEndAction(allowed, asker, g_host.waitingForDialog)) {
    case kEndNow:
        if (g_host.waitingForDialog) KillTimer(window, kRetryTimer);
        g_host.waitingForDialog = 0;
        return 1;
    case kEndTellUser: {
        Say("QueryEnd answered 0: a settings dialog is open; staying");
        wchar_t caption[64], text[256];
        LoadText(IDS_CAPTION, caption, 64);
        LoadText(IDS_DIALOG_OPEN, text, 256);
        MessageBoxW(window, text, caption, MB_OK | MB_ICONINFORMATION | MB_SETFOREGROUND);
        break;
    }
    case kEndHoldSession: {
        Say("QueryEnd answered 0: a settings dialog is open; holding the end of the session");
        wchar_t reason[128];
        LoadText(IDS_SIGN_OUT_HELD, reason, 128);
        HoldSessionEnd(window, reason);
        break;
    }
    case kEndStartWaiting:
        g_host.waitingForDialog = 1;
        Say("QueryEnd answered 0: a settings dialog is open; ending once it is closed");
        SetStatus(window, 2, "Waiting: a settings dialog is open.");
        SetTimer(window, kRetryTimer, kRetryMilliseconds, 0);
        break;
    case kEndRefuse:
        Say("QueryEnd answered 0: a settings dialog is open; the setup program is told so");
        break;
    case kEndKeepWaiting:
        break;
    }
    return 0;
}

void EndSystem(void) {
    if (g_host.systemEnded) return;
    if (g_host.reloads) {
        char text[64];
        snprintf(text, sizeof text, "%d reloads", g_host.reloads);
        Say(text);
    }
    g_host.systemEnded = 1;
    // The pause is this host's: it does not outlive it in the programs that
    // still map the library, under another host's hook.
    if (g_host.resident && g_host.paused) {
        g_host.setPause(0);
        g_host.paused = 0;
    }
    if (g_host.endVEdora())
        Say("EndVEdora: hook removed");
    else
        Say("EndVEdora: there was no hook to remove");
    if (const char* said = EndTwinHost()) Say(said);
}
