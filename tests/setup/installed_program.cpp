#include "installed_program.h"

#include <shlobj.h>

#include "message_log.h"
#include "settings_chord.h"
#include "started_program.h"

std::string ShellFolder(int csidl) {
    char path[MAX_PATH] = "";
    SHGetFolderPathA(0, csidl, 0, SHGFP_TYPE_CURRENT, path);
    return path;
}

std::string OutputFile(const char* name) {
    char folder[MAX_PATH] = "";
    GetTempPathA(sizeof folder, folder);
    return std::string(folder) + name;
}

std::string DistFile(const char* name) {
    std::string path = "Z:" + Variable("VELAROLL_DIST") + "/" + name;
    for (char& c : path)
        if (c == '/') c = '\\';
    return path;
}

int Exists(const std::string& path) { return GetFileAttributesA(path.c_str()) != INVALID_FILE_ATTRIBUTES; }
int Exists(const std::wstring& path) { return GetFileAttributesW(path.c_str()) != INVALID_FILE_ATTRIBUTES; }

// The value name of key under root into data (size bytes, then its size);
// its type, or REG_NONE when the key or the value is missing.
static DWORD QueryValue(HKEY root, const char* key, const wchar_t* name, void* data, DWORD* size) {
    HKEY opened;
    DWORD type = REG_NONE;
    if (RegOpenKeyExA(root, key, 0, KEY_READ, &opened) != ERROR_SUCCESS) return REG_NONE;
    if (RegQueryValueExW(opened, name, 0, &type, (BYTE*)data, size) != ERROR_SUCCESS) type = REG_NONE;
    RegCloseKey(opened);
    return type;
}

static std::wstring Widened(const char* text) {
    wchar_t wide[256];
    MultiByteToWideChar(CP_ACP, 0, text, -1, wide, 256);
    return wide;
}

int ReadWideString(HKEY root, const char* key, const wchar_t* name, std::wstring* value) {
    wchar_t text[512];
    DWORD size = sizeof text;
    if (QueryValue(root, key, name, text, &size) != REG_SZ) return 0;
    size /= sizeof text[0];
    value->assign(text, size && !text[size - 1] ? size - 1 : size);
    return 1;
}

int ReadString(HKEY root, const char* key, const char* name, std::string* value) {
    std::wstring wide;
    if (!ReadWideString(root, key, Widened(name).c_str(), &wide)) return 0;
    char text[1024] = "";
    WideCharToMultiByte(CP_ACP, 0, wide.c_str(), -1, text, sizeof text, 0, 0);
    value->assign(text);
    return 1;
}

int ReadNumber(HKEY root, const char* key, const char* name, DWORD* value) {
    DWORD size = sizeof *value;
    return QueryValue(root, key, Widened(name).c_str(), value, &size) == REG_DWORD;
}

int KeyExists(HKEY root, const char* key) {
    HKEY opened;
    if (RegOpenKeyExA(root, key, 0, KEY_READ, &opened) != ERROR_SUCCESS) return 0;
    RegCloseKey(opened);
    return 1;
}

std::string ShortcutTarget(const std::wstring& path) {
    std::string target;
    CoInitialize(0);
    IShellLinkA* link = 0;
    if (SUCCEEDED(CoCreateInstance(CLSID_ShellLink, 0, CLSCTX_INPROC_SERVER, IID_IShellLinkA,
                                   (void**)&link))) {
        IPersistFile* file = 0;
        if (SUCCEEDED(link->QueryInterface(IID_IPersistFile, (void**)&file))) {
            char found[MAX_PATH] = "";
            if (SUCCEEDED(file->Load(path.c_str(), STGM_READ)) &&
                SUCCEEDED(link->GetPath(found, MAX_PATH, 0, 0)))
                target = found;
            file->Release();
        }
        link->Release();
    }
    CoUninitialize();
    return target;
}

std::string ShortcutTarget(const std::string& path) {
    wchar_t wide[MAX_PATH];
    MultiByteToWideChar(CP_ACP, 0, path.c_str(), -1, wide, MAX_PATH);
    return ShortcutTarget(std::wstring(wide));
}

HWND WaitForHost() {
    for (int i = 0; i < kPatienceSteps; ++i) {
        HWND host = FindWindowA("VelaHostWindow", 0);
        if (host) return host;
        Sleep(kStepMilliseconds);
    }
    return 0;
}

int WaitUntilRemoved(const std::string& path) {
    for (int i = 0; i < kPatienceSteps; ++i) {
        if (!Exists(path)) return 1;
        Sleep(kStepMilliseconds);
    }
    return 0;
}

int WaitUntilMade(const std::string& path) {
    for (int i = 0; i < kPatienceSteps; ++i) {
        if (Exists(path)) return 1;
        Sleep(kStepMilliseconds);
    }
    return 0;
}

DWORD ProcessOf(HWND window) {
    DWORD process = 0;
    GetWindowThreadProcessId(window, &process);
    return process;
}

HWND MakeViewUnderCursor(const char* className) {
    HWND view = MakeView(className, LogVerticalScrollProc);
    RECT r;
    GetWindowRect(view, &r);
    SetCursorPos((r.left + r.right) / 2, (r.top + r.bottom) / 2);
    PumpMessages();
    ClearMessageLog();
    return view;
}

std::string FileNames(const std::string& folder) {
    std::string names;
    WIN32_FIND_DATAA found;
    HANDLE search = FindFirstFileA((folder + "\\*").c_str(), &found);
    if (search == INVALID_HANDLE_VALUE) return names;
    do {
        if (strcmp(found.cFileName, ".") != 0 && strcmp(found.cFileName, "..") != 0)
            names += found.cFileName + std::string(" ");
    } while (FindNextFileA(search, &found));
    FindClose(search);
    return names;
}
