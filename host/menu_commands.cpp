#include "menu_commands.h"

#include "config/switch_policy.h"
#include "config_watch.h"
#include "core/ansi_code_page.h"
#include "core/path_split.h"
#include "dialogs/help_viewer.h"
#include "host_end.h"
#include "host_resource_ids.h"
#include "host_state.h"
#include "notification_icon.h"
#include "sign_in_start.h"
#include "version_info.h"

void RunCommand(HWND window, UINT command) {
    switch (command) {
    case ID_SHOW_MENU:
        ShowHostMenu(window, IsStartedAtSignIn(), g_host.paused);
        break;
    case ID_SETTINGS_WINDOW:
        // Modal in this thread: the host window's messages go on meanwhile.
        g_host.openSettingsWindow(window);
        break;
    case ID_OPEN_CONFIG:
        // The editor the system associates with .INI files.
        ShellExecuteA(window, "open", g_host.configPath, 0, 0, SW_SHOWNORMAL);
        break;
    case ID_HELP_CONTENTS: {
        // The help file beside the host, as the library finds it beside itself.
        char helpPath[kPathSize];
        if (BuildHelpPath(g_host.hostPath, IsAnsiLeadByte, helpPath, sizeof helpPath))
            ShowHelp(window, helpPath, HELP_CONTENTS, 0);
        break;
    }
    case ID_PAUSE: {
        SwitchPolicy policy;
        ReadSwitchPolicy(&policy);
        if (!g_host.paused && !PauseAllowed(&policy)) {
            Say("pause not allowed by policy");
            break;
        }
        g_host.paused = !g_host.paused;
        g_host.setPause(g_host.paused);
        Say(g_host.paused ? "paused" : "resumed");
        ShowHostState(window);
        break;
    }
    case ID_VERSION_INFO:
        ShowVersionInfo(window);
        break;
    case ID_START_AT_SIGN_IN: {
        int on = !IsStartedAtSignIn();
        if (SetStartedAtSignIn(on, g_host.hostPath))
            Say(on ? "start at sign-in: on" : "start at sign-in: off");
        break;
    }
    case ID_QUIT:
        if (RequestEnd(window, kEndByUser)) DestroyWindow(window);
        break;
    }
}
