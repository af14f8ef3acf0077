#include "dialogs/context_help.h"

#include "core/shared_settings.h"

int ShowContextHelp(HWND window, const DWORD* helpTable) {
    WinHelpA(window, g_shared.helpPath, HELP_CONTEXTMENU, (ULONG_PTR)helpTable);
    return 1;
}

int ShowControlHelp(const HELPINFO* info, const DWORD* helpTable) {
    if (info->iContextType == HELPINFO_WINDOW)
        WinHelpA((HWND)info->hItemHandle, g_shared.helpPath, HELP_WM_HELP, (ULONG_PTR)helpTable);
    return 1;
}

void ShowHelpContents(HWND window) {
    WinHelpA(window, g_shared.helpPath, HELP_CONTENTS, 0);
}
