#include "user_config.h"

#include <windows.h>
#include <shlobj.h>
#include <stdio.h>

#include "core/ansi_code_page.h"
#include "user_config_path.h"

int PrepareUserConfig(const char* sampleFolder, char* path) {
    char appData[MAX_PATH];
    char folder[MAX_PATH];
    path[0] = '\0';
    if (SHGetFolderPathA(0, CSIDL_APPDATA | CSIDL_FLAG_CREATE, 0, SHGFP_TYPE_CURRENT, appData) != S_OK)
        return 0;
    if (!BuildUserConfigPaths(appData, IsAnsiLeadByte, folder, path, MAX_PATH)) return 0;
    CreateDirectoryA(folder, 0);
    char sample[MAX_PATH + 16];
    snprintf(sample, sizeof sample, "%sVELAROLL.INI", sampleFolder);
    // Fails when the file exists: the user's own settings stay as they are.
    return CopyFileA(sample, path, TRUE) ? 1 : 2;
}
