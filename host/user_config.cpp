#include "user_config.h"

#include <shlobj.h>
#include <string.h>

#include "ansi_path.h"

int PrepareUserConfig(const wchar_t* sampleFolder, UserConfig* config) {
    memset(config, 0, sizeof *config);
    wchar_t appData[MAX_PATH];
    wchar_t folder[MAX_PATH];
    if (SHGetFolderPathW(0, CSIDL_APPDATA | CSIDL_FLAG_CREATE, 0, SHGFP_TYPE_CURRENT, appData) != S_OK)
        return 0;
    if (!BuildUserConfigPaths(appData, folder, config->file, MAX_PATH)) return 0;
    CreateDirectoryW(folder, 0);
    wchar_t sample[MAX_PATH + 16];
    lstrcpynW(sample, sampleFolder, MAX_PATH);
    lstrcatW(sample, L"VELAROLL.INI");
    BOOL copied = CopyFileW(sample, config->file, TRUE);
    config->error = copied ? 0 : GetLastError();
    config->copy = ChooseUserConfigCopy(copied, config->error);
    // The short form exists only once the file does.
    AnsiPathOf(config->file, config->path, sizeof config->path);
    return 1;
}
