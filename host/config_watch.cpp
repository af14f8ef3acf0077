#include "config_watch.h"

#include <stdio.h>

#include "config_check.h"
#include "core/ansi_code_page.h"
#include "core/path_split.h"
#include "host_resource_ids.h"
#include "host_state.h"
#include "notification_icon.h"

namespace {

// The quiet time after a change of the folder, and the longest wait for
// one: a save is read well within a second.
const DWORD kQuietMilliseconds = 200;
const DWORD kLongestWaitMilliseconds = 600;

// Larger than any configuration the library reads whole ([class] alone
// has room for 8 KiB of names): a bigger file is read only this far.
enum { kConfigReadLimit = 1 << 20 };

struct ConfigWatch {
    HANDLE change;  // the folder's change notification
    HANDLE stop;
    HANDLE thread;
    HWND window;
    uint64_t loadedFingerprint;  // of the file the library last read
    uint64_t seenFingerprint;    // of the file the last check found
    int waiting;                 // a check is due
    DWORD firstChange;           // tick of the first change it waits for
};
ConfigWatch g_watch;

// The file's bytes, up to the limit, in a buffer the caller frees; 0 with
// *error set when it cannot be opened or read.
unsigned char* ReadConfigBytes(size_t* size, DWORD* error) {
    *size = 0;
    *error = 0;
    // Editors may hold the file open while they write it: others may read,
    // write and delete meanwhile.
    HANDLE file = CreateFileA(g_host.configPath, GENERIC_READ,
                              FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, 0,
                              OPEN_EXISTING, 0, 0);
    if (file == INVALID_HANDLE_VALUE) {
        *error = GetLastError();
        return 0;
    }
    DWORD high = 0;
    DWORD length = GetFileSize(file, &high);
    int sized = length != INVALID_FILE_SIZE || GetLastError() == NO_ERROR;
    if (high || length > (DWORD)kConfigReadLimit) length = kConfigReadLimit;
    // One byte more than the file holds, so that an empty file has a buffer.
    unsigned char* bytes = (unsigned char*)HeapAlloc(GetProcessHeap(), 0, length + 1);
    DWORD read = 0;
    BOOL done = sized && bytes && ReadFile(file, bytes, length, &read, 0);
    if (!done) *error = !bytes ? ERROR_NOT_ENOUGH_MEMORY : GetLastError();
    CloseHandle(file);
    if (!done) {
        if (bytes) HeapFree(GetProcessHeap(), 0, bytes);
        return 0;
    }
    *size = read;
    return bytes;
}

DWORD WINAPI WatchFolder(LPVOID) {
    HANDLE handles[2] = {g_watch.stop, g_watch.change};
    while (WaitForMultipleObjects(2, handles, FALSE, INFINITE) == WAIT_OBJECT_0 + 1) {
        PostMessageA(g_watch.window, kConfigChangedMessage, 0, 0);
        if (!FindNextChangeNotification(g_watch.change)) break;
    }
    return 0;
}

// The balloon with text under the product's caption, or none when text
// is 0.
void ShowBalloon(HWND window, const wchar_t* text) {
    wchar_t title[64] = L"";
    if (text) LoadText(IDS_CAPTION, title, 64);
    ShowNotificationBalloon(window, title, text);
}

}  // namespace

void NoteLoadedConfig(void) {
    size_t size;
    DWORD error;
    unsigned char* bytes = ReadConfigBytes(&size, &error);
    g_watch.loadedFingerprint = FingerprintConfigText(bytes, size);
    g_watch.seenFingerprint = g_watch.loadedFingerprint;
    if (bytes) HeapFree(GetProcessHeap(), 0, bytes);
}

void StartConfigWatch(HWND window) {
    char folder[kPathSize];
    if (!PathFolder(g_host.configPath, IsAnsiLeadByte, folder, sizeof folder) || !folder[0])
        lstrcpyA(folder, ".");
    g_watch.window = window;
    // A rename over the file changes a name; a save in place its time or
    // size.
    g_watch.change = FindFirstChangeNotificationA(
        folder, FALSE,
        FILE_NOTIFY_CHANGE_FILE_NAME | FILE_NOTIFY_CHANGE_LAST_WRITE | FILE_NOTIFY_CHANGE_SIZE);
    char text[kPathSize + 64];
    if (g_watch.change == INVALID_HANDLE_VALUE) {
        g_watch.change = 0;
        snprintf(text, sizeof text, "cannot watch %s (error %lu); hand edits wait for a restart",
                 folder, GetLastError());
        Say(text);
        return;
    }
    g_watch.stop = CreateEventA(0, TRUE, FALSE, 0);
    g_watch.thread = g_watch.stop ? CreateThread(0, 0, WatchFolder, 0, 0, 0) : 0;
    if (!g_watch.thread) {
        StopConfigWatch();
        Say("cannot start watching the configuration file; hand edits wait for a restart");
        return;
    }
    Say("watching the configuration file");
    // A save between the start's reading and the watch is read now.
    PostMessageA(window, kConfigChangedMessage, 0, 0);
}

void StopConfigWatch(void) {
    if (g_watch.thread) {
        SetEvent(g_watch.stop);
        WaitForSingleObject(g_watch.thread, INFINITE);
        CloseHandle(g_watch.thread);
    }
    if (g_watch.stop) CloseHandle(g_watch.stop);
    if (g_watch.change) FindCloseChangeNotification(g_watch.change);
    g_watch.thread = g_watch.stop = g_watch.change = 0;
}

// Says why the file fails to load, into the host's lines and the text of
// the balloon.
static void DescribeFailure(int malformed, DWORD error, wchar_t* text, int size) {
    char said[128];
    if (malformed) {
        wchar_t format[256];
        LoadText(IDS_CONFIG_LINE_BROKEN, format, 256);
        wsprintfW(text, format, malformed);
        snprintf(said, sizeof said,
                 "the configuration file fails to load at line %d; the last good settings stay",
                 malformed);
    } else {
        LoadText(IDS_CONFIG_UNREADABLE, text, size);
        snprintf(said, sizeof said,
                 "the configuration file cannot be read (error %lu); the last good settings stay",
                 error);
    }
    Say(said);
}

void NoteFolderChange(HWND window) {
    DWORD now = GetTickCount();
    if (!g_watch.waiting) {
        g_watch.waiting = 1;
        g_watch.firstChange = now;
    }
    DWORD waited = now - g_watch.firstChange;
    DWORD left = waited < kLongestWaitMilliseconds ? kLongestWaitMilliseconds - waited : 0;
    SetTimer(window, kConfigCheckTimer, left < kQuietMilliseconds ? left : kQuietMilliseconds, 0);
}

void CheckConfigFile(HWND window) {
    KillTimer(window, kConfigCheckTimer);
    g_watch.waiting = 0;
    if (g_host.systemEnded) return;
    size_t size;
    DWORD error;
    unsigned char* bytes = ReadConfigBytes(&size, &error);
    int malformed = bytes ? FindMalformedLine(bytes, size) : 0;
    uint64_t fingerprint = FingerprintConfigText(bytes, size);
    if (bytes) HeapFree(GetProcessHeap(), 0, bytes);
    int loadable = bytes && !malformed;
    ConfigReaction reaction =
        ChooseConfigReaction(loadable, fingerprint != g_watch.loadedFingerprint,
                             fingerprint != g_watch.seenFingerprint, g_host.configNoticeShown);
    g_watch.seenFingerprint = fingerprint;
    if (reaction.reload) {
        g_watch.loadedFingerprint = fingerprint;
        g_host.reloadSettings();
        Say("the configuration file changed; reloaded");
    }
    int noticeBefore = g_host.configNoticeShown;
    g_host.configNoticeShown = reaction.notice;
    // Told again at every save that still fails, with its line.
    wchar_t text[512];
    if (reaction.tell) DescribeFailure(malformed, error, text, 512);
    if (!g_host.resident) return;
    if (reaction.tell)
        ShowBalloon(window, text);
    else if (noticeBefore && !reaction.notice)
        ShowBalloon(window, 0);
    if (noticeBefore != reaction.notice) ShowHostState(window);
}

HICON HostStateIcon(wchar_t* tip, int size) {
    LoadText(ChooseTooltipText(g_host.paused, g_host.configNoticeShown), tip, size);
    return g_host.paused ? g_host.pausedIcon : g_host.icon;
}

void ShowHostState(HWND window) {
    if (!g_host.resident) return;
    wchar_t tip[64];
    HICON icon = HostStateIcon(tip, 64);
    SetNotificationIcon(window, icon, tip);
    // The host's lines are in the ANSI code page.
    char said[160] = "tooltip: ";
    WideCharToMultiByte(CP_ACP, 0, tip, -1, said + 9, sizeof said - 9, 0, 0);
    Say(said);
}
