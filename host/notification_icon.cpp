#include "notification_icon.h"

#include <shellapi.h>
#include <string.h>

#include "config/switch_policy.h"
#include "host_resource_ids.h"

static void FillIconData(HWND window, NOTIFYICONDATAW* data) {
    memset(data, 0, sizeof *data);
    // The first layout of the record: every shell since Windows 95 knows it.
    data->cbSize = NOTIFYICONDATAW_V1_SIZE;
    data->hWnd = window;
    data->uID = 1;
}

int AddNotificationIcon(HWND window, HICON icon, const wchar_t* tip) {
    NOTIFYICONDATAW data;
    FillIconData(window, &data);
    data.uFlags = NIF_ICON | NIF_TIP | NIF_MESSAGE;
    data.uCallbackMessage = kNotifyIconMessage;
    data.hIcon = icon;
    // The first layout's tooltip holds 64 characters with the NUL.
    lstrcpynW(data.szTip, tip, 64);
    return Shell_NotifyIconW(NIM_ADD, &data);
}

void SetNotificationIcon(HWND window, HICON icon, const wchar_t* tip) {
    NOTIFYICONDATAW data;
    FillIconData(window, &data);
    data.uFlags = NIF_ICON | NIF_TIP;
    data.hIcon = icon;
    lstrcpynW(data.szTip, tip, 64);
    Shell_NotifyIconW(NIM_MODIFY, &data);
}

void RemoveNotificationIcon(HWND window) {
    NOTIFYICONDATAW data;
    FillIconData(window, &data);
    Shell_NotifyIconW(NIM_DELETE, &data);
}

void ShowNotificationBalloon(HWND window, const wchar_t* title, const wchar_t* text) {
    NOTIFYICONDATAW data;
    FillIconData(window, &data);
    // A balloon needs the record of Windows 2000 and later; a shell that
    // refuses it still has the tooltip.
    data.cbSize = NOTIFYICONDATAW_V2_SIZE;
    data.uFlags = NIF_INFO;
    data.dwInfoFlags = NIIF_WARNING;
    if (text) {
        lstrcpynW(data.szInfo, text, sizeof data.szInfo / sizeof data.szInfo[0]);
        lstrcpynW(data.szInfoTitle, title, sizeof data.szInfoTitle / sizeof data.szInfoTitle[0]);
    }
    Shell_NotifyIconW(NIM_MODIFY, &data);
}

void ShowHostMenu(HWND window, int checkSignIn, int checkPause) {
    HMENU bar = LoadMenuW(GetModuleHandleA(0), MAKEINTRESOURCEW(ID_HOST_MENU));
    if (!bar) return;
    HMENU menu = GetSubMenu(bar, 0);
    CheckMenuItem(menu, ID_START_AT_SIGN_IN, checkSignIn ? MF_CHECKED : MF_UNCHECKED);
    CheckMenuItem(menu, ID_PAUSE, checkPause ? MF_CHECKED : MF_UNCHECKED);
    // An administrator's policy may forbid the pause: no item then.
    SwitchPolicy policy;
    ReadSwitchPolicy(&policy);
    if (!PauseAllowed(&policy)) DeleteMenu(menu, ID_PAUSE, MF_BYCOMMAND);
    // The default item is what a double-click on the icon does.
    SetMenuDefaultItem(menu, ID_SETTINGS_WINDOW, FALSE);
    POINT at;
    GetCursorPos(&at);
    // The menu closes on a click elsewhere only while its owner is in the
    // foreground, and the message after it lets that click end the menu.
    SetForegroundWindow(window);
    TrackPopupMenu(menu, TPM_RIGHTBUTTON, at.x, at.y, 0, window, 0);
    PostMessageA(window, WM_NULL, 0, 0);
    DestroyMenu(bar);
}
