#include "host_window.h"

#include <stdio.h>
#include <string.h>

#include "config_watch.h"
#include "core/ansi_code_page.h"
#include "core/settings_saved_event.h"
#include "host_end.h"
#include "host_library.h"
#include "host_resource_ids.h"
#include "host_state.h"
#include "menu_commands.h"
#include "notification_icon.h"
#include "session_end.h"
#include "twin_host.h"

namespace {

void AddHostIcon(HWND window) {
    wchar_t tip[64];
    HICON icon = HostStateIcon(tip, 64);
    if (AddNotificationIcon(window, icon, tip))
        Say("notification icon added");
    else
        Say("the notification area refused the icon");
}

// A right click shows the menu at once; a left click only once no second
// click has made it a double-click, which opens the settings window, the
// menu's default item. The window is opened by a posted command, so that
// the icon's release after the double-click arrives first.
void OnIconMouse(HWND window, UINT mouse) {
    switch (mouse) {
    case WM_RBUTTONUP:
        RunCommand(window, ID_SHOW_MENU);
        break;
    case WM_LBUTTONUP:
        if (g_host.afterDoubleClick)
            g_host.afterDoubleClick = 0;
        else
            SetTimer(window, kMenuTimer, GetDoubleClickTime(), 0);
        break;
    case WM_LBUTTONDBLCLK:
        KillTimer(window, kMenuTimer);
        g_host.afterDoubleClick = 1;
        PostMessageA(window, WM_COMMAND, ID_SETTINGS_WINDOW, 0);
        break;
    }
}

LRESULT CALLBACK HostWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (g_host.resident && message == g_host.taskbarCreated) {
        AddHostIcon(window);
        return 0;
    }
    switch (message) {
    case WM_CLOSE:
        if (RequestEnd(window, kEndByClose)) DestroyWindow(window);
        return 0;
    case kNotifyIconMessage:
        OnIconMouse(window, (UINT)lParam);
        return 0;
    case WM_COMMAND:
        if (g_host.resident) RunCommand(window, LOWORD(wParam));
        return 0;
    case kConfigChangedMessage:
        NoteFolderChange(window);
        return 0;
    case WM_TIMER:
        if (wParam == kEndTimer) {
            KillTimer(window, kEndTimer);
            Say("time is up; asking to end");
            PostMessageA(window, WM_CLOSE, 0, 0);
        } else if (wParam == kMenuTimer) {
            KillTimer(window, kMenuTimer);
            RunCommand(window, ID_SHOW_MENU);
        } else if (wParam == kReloadTimer) {
            Reload();
        } else if (wParam == kConfigCheckTimer) {
            CheckConfigFile(window);
        } else if (wParam == kRetryTimer && RequestEnd(window, kEndByClose)) {
            Say("the settings dialog is closed; ending");
            DestroyWindow(window);
        }
        return 0;
    case WM_QUERYENDSESSION:
        return RequestEnd(window, kEndBySession);
    case kEndIfAllowedMessage:
        if (!RequestEnd(window, kEndBySetup)) return 0;
        DestroyWindow(window);
        return 1;
    case kTwinQueryEndMessage:
        return g_host.queryEnd();
    case WM_ENDSESSION:
        if (wParam)
            EndSystem();
        else
            ReleaseSessionEnd(window);
        return 0;
    case WM_PAINT: {
        PAINTSTRUCT paint;
        HDC dc = BeginPaint(window, &paint);
        SetBkMode(dc, TRANSPARENT);
        for (int line = 0; line < 3; ++line) {
            // The lines hold paths as the library opens them, in the ANSI
            // code page.
            wchar_t shown[sizeof g_host.status[0]];
            AnsiToWide(g_host.status[line], shown, sizeof g_host.status[0]);
            TextOutW(dc, 8, 8 + line * 20, shown, lstrlenW(shown));
        }
        EndPaint(window, &paint);
        return 0;
    }
    case WM_DESTROY:
        if (g_host.resident) RemoveNotificationIcon(window);
        PostQuitMessage(0);
        return 0;
    }
    return DefWindowProcA(window, message, wParam, lParam);
}

}  // namespace

HWND CreateHostWindow(HINSTANCE instance, int visible) {
    WNDCLASSA windowClass;
    memset(&windowClass, 0, sizeof windowClass);
    windowClass.lpfnWndProc = HostWindowProc;
    windowClass.hInstance = instance;
    windowClass.hCursor = LoadCursorA(0, (LPCSTR)IDC_ARROW);
    windowClass.hbrBackground = (HBRUSH)(COLOR_WINDOW + 1);
    windowClass.lpszClassName = kHostWindowClass;
    RegisterClassA(&windowClass);
    return CreateWindowA(kHostWindowClass, "VELAHOST",
                         WS_OVERLAPPEDWINDOW | (visible ? WS_VISIBLE : 0),
                         CW_USEDEFAULT, CW_USEDEFAULT, 520, 120, 0, 0, instance, 0);
}

void ShowHostIcon(HWND window, HINSTANCE instance) {
    g_host.taskbarCreated = RegisterWindowMessageA("TaskbarCreated");
    g_host.icon = (HICON)LoadImageA(instance, MAKEINTRESOURCEA(ID_HOST_ICON), IMAGE_ICON,
                                    GetSystemMetrics(SM_CXSMICON),
                                    GetSystemMetrics(SM_CYSMICON), 0);
    g_host.pausedIcon = (HICON)LoadImageA(instance, MAKEINTRESOURCEA(ID_PAUSED_ICON), IMAGE_ICON,
                                          GetSystemMetrics(SM_CXSMICON),
                                          GetSystemMetrics(SM_CYSMICON), 0);
    AddHostIcon(window);
}

void RunMessageLoop(HWND window, HANDLE program, const char* whatEnds) {
    // A save in any process wakes the host of each bitness, which reads the
    // file for its own at once instead of leaving it to a program's notch.
    HANDLE saved = CreateEventA(0, FALSE, FALSE, SETTINGS_SAVED_EVENT);
    for (;;) {
        HANDLE handles[2];
        DWORD count = 0;
        if (program) handles[count++] = program;
        if (saved) handles[count++] = saved;
        DWORD woken = MsgWaitForMultipleObjects(count, handles, FALSE, INFINITE, QS_ALLINPUT);
        HANDLE signalled = woken < WAIT_OBJECT_0 + count ? handles[woken - WAIT_OBJECT_0] : 0;
        if (signalled && signalled == saved) {
            g_host.followSettings();
            continue;
        }
        if (signalled && signalled == program) {
            DWORD exitCode = 0;
            GetExitCodeProcess(program, &exitCode);
            char text[96];
            snprintf(text, sizeof text, "%s exited with code %lu; asking to end", whatEnds,
                     exitCode);
            Say(text);
            program = 0;
            PostMessageA(window, WM_CLOSE, 0, 0);
            continue;
        }
        MSG msg;
        while (PeekMessageA(&msg, 0, 0, 0, PM_REMOVE)) {
            if (msg.message == WM_QUIT) {
                if (saved) CloseHandle(saved);
                return;
            }
            TranslateMessage(&msg);
            DispatchMessageA(&msg);
        }
    }
}
