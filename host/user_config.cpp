#include "user_config.h"

#include <shlobj.h>
#include <string.h>

#include "ansi_path.h"
#include "config/switch_policy.h"

// The policy value naming the machine-wide default configuration file.
static const wchar_t kDefaultConfigValue[] = L"DefaultConfig";

static int ReadDefaultConfig(HKEY root, wchar_t* path) {
    wchar_t key[64];
    MultiByteToWideChar(CP_ACP, 0, kPolicyKey, -1, key, 64);
    HKEY opened;
    if (RegOpenKeyExW(root, key, 0, KEY_QUERY_VALUE, &opened) != ERROR_SUCCESS) return 0;
    wchar_t named[MAX_PATH];
    DWORD type = 0, size = sizeof named - sizeof named[0];
    LONG result = RegQueryValueExW(opened, kDefaultConfigValue, 0, &type, (BYTE*)named, &size);
    RegCloseKey(opened);
    if (result != ERROR_SUCCESS || (type != REG_SZ && type != REG_EXPAND_SZ)) return 0;
    named[size / sizeof named[0]] = L'\0';
    if (!named[0]) return 0;
    if (type == REG_SZ) {
        lstrcpynW(path, named, MAX_PATH);
        return 1;
    }
    DWORD length = ExpandEnvironmentStringsW(named, path, MAX_PATH);
    return length > 0 && length <= MAX_PATH;
}

int DefaultConfigByPolicy(wchar_t* path) {
    return ReadDefaultConfig(HKEY_LOCAL_MACHINE, path) || ReadDefaultConfig(HKEY_CURRENT_USER, path);
}

int PrepareUserConfig(const wchar_t* sampleFolder, UserConfig* config) {
    memset(config, 0, sizeof *config);
    wchar_t appData[MAX_PATH];
    wchar_t folder[MAX_PATH];
    if (SHGetFolderPathW(0, CSIDL_APPDATA | CSIDL_FLAG_CREATE, 0, SHGFP_TYPE_CURRENT, appData) != S_OK)
        return 0;
    if (!BuildUserConfigPaths(appData, folder, config->file, MAX_PATH)) return 0;
    CreateDirectoryW(folder, 0);
    wchar_t sample[MAX_PATH + 16];
    if (!DefaultConfigByPolicy(sample)) {
        lstrcpynW(sample, sampleFolder, MAX_PATH);
        lstrcatW(sample, L"VELAROLL.INI");
    }
    BOOL copied = CopyFileW(sample, config->file, TRUE);
    config->error = copied ? 0 : GetLastError();
    config->copy = ChooseUserConfigCopy(copied, config->error);
    // The short form exists only once the file does.
    AnsiPathOf(config->file, config->path, sizeof config->path);
    return 1;
}
