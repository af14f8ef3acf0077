#include "version_info.h"

#include "core/ansi_code_page.h"
#include "core/file_names.h"
#include "host_resource_ids.h"
#include "host_state.h"

namespace {

// What a file's version resource says, from its Japanese Unicode block.
struct FileVersion {
    wchar_t product[64];
    wchar_t version[32];
};

void CopyValue(const void* block, const wchar_t* name, wchar_t* text, int size) {
    wchar_t query[64] = L"\\StringFileInfo\\041104B0\\";
    lstrcatW(query, name);
    wchar_t* value = 0;
    UINT length = 0;
    if (VerQueryValueW(block, query, (void**)&value, &length) && length)
        lstrcpynW(text, value, size);
    else
        text[0] = 0;
}

// 0 when the file is missing or carries no version resource.
int ReadFileVersion(const wchar_t* path, FileVersion* out) {
    out->product[0] = out->version[0] = 0;
    DWORD ignored = 0;
    DWORD size = GetFileVersionInfoSizeW(path, &ignored);
    if (!size) return 0;
    void* block = HeapAlloc(GetProcessHeap(), 0, size);
    if (!block) return 0;
    if (GetFileVersionInfoW(path, 0, size, block)) {
        CopyValue(block, L"ProductName", out->product, 64);
        CopyValue(block, L"FileVersion", out->version, 32);
    }
    HeapFree(GetProcessHeap(), 0, block);
    return out->version[0] != 0;
}

// "NAME  VERSION" for the file of that name in folder, or "NAME  " and the
// missing text, appended to text with a line break.
void AppendFileLine(wchar_t* text, const wchar_t* folder, const char* name, const wchar_t* missing) {
    wchar_t wideName[16], path[MAX_PATH + 16];
    AnsiToWide(name, wideName, 16);
    lstrcpynW(path, folder, MAX_PATH);
    lstrcatW(path, wideName);
    FileVersion version;
    wchar_t line[64];
    wsprintfW(line, L"%s  %s\r\n", wideName, ReadFileVersion(path, &version) ? version.version : missing);
    lstrcatW(text, line);
}

}  // namespace

void ShowVersionInfo(HWND window) {
    HMODULE module = GetModuleHandleA(0);
    wchar_t caption[64], missing[32], configLabel[32];
    if (!LoadStringW(module, IDS_VERSION_CAPTION, caption, 64)) caption[0] = 0;
    if (!LoadStringW(module, IDS_FILE_MISSING, missing, 32)) missing[0] = 0;
    if (!LoadStringW(module, IDS_CONFIG_IN_USE, configLabel, 32)) configLabel[0] = 0;

    // The product is the host's own; the libraries and the host are read
    // from its folder, where the setup program installs them side by side.
    const wchar_t* folder = g_host.wideFolder;
    FileVersion product;
    ReadFileVersion(g_host.wideHostPath, &product);

    // The library opens the configuration through a path in the ANSI code
    // page, a short form where the long one has other characters; the user
    // reads its long form.
    wchar_t config[MAX_PATH], longConfig[MAX_PATH];
    AnsiToWide(g_host.configPath, config, MAX_PATH);
    DWORD longLength = GetLongPathNameW(config, longConfig, MAX_PATH);
    if (longLength && longLength < MAX_PATH) lstrcpyW(config, longConfig);

    wchar_t text[512 + 2 * MAX_PATH];
    wsprintfW(text, L"%s  %s\r\n\r\n", product.product, product.version);
    AppendFileLine(text, folder, LIBRARY_FILE_32, missing);
    AppendFileLine(text, folder, LIBRARY_FILE_64, missing);
    AppendFileLine(text, folder, HOST_FILE, missing);
    lstrcatW(text, L"\r\n");
    lstrcatW(text, configLabel);
    lstrcatW(text, L"\r\n");
    lstrcatW(text, config);
    MessageBoxW(window, text, caption, MB_OK | MB_ICONINFORMATION | MB_SETFOREGROUND);
}
