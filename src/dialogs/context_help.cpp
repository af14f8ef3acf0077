#include "dialogs/context_help.h"

#include "core/shared_settings.h"
#include "dialogs/help_viewer.h"

int ShowContextHelp(HWND window, const uint32_t* helpTable) {
    ShowHelp(window, g_shared.helpPath, HELP_CONTEXTMENU, (ULONG_PTR)helpTable);
    return 1;
}

int ShowControlHelp(const HELPINFO* info, const uint32_t* helpTable) {
    if (info->iContextType == HELPINFO_WINDOW)
        ShowHelp((HWND)info->hItemHandle, g_shared.helpPath, HELP_WM_HELP, (ULONG_PTR)helpTable);
    return 1;
}

void ShowHelpContents(HWND window) {
    ShowHelp(window, g_shared.helpPath, HELP_CONTENTS, 0);
}
