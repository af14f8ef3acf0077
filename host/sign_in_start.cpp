#include "sign_in_start.h"

#include <windows.h>

#include "run_value.h"

static const char kRunKey[] = "Software\\Microsoft\\Windows\\CurrentVersion\\Run";

int IsStartedAtSignIn(void) {
    HKEY key;
    if (RegOpenKeyExA(HKEY_CURRENT_USER, kRunKey, 0, KEY_QUERY_VALUE, &key) != ERROR_SUCCESS)
        return 0;
    LONG found = RegQueryValueExA(key, kRunValueName, 0, 0, 0, 0);
    RegCloseKey(key);
    return found == ERROR_SUCCESS;
}

int SetStartedAtSignIn(int on, const char* hostPath) {
    char value[MAX_PATH + 8];
    if (on && !FormatRunValue(hostPath, value, sizeof value)) return 0;
    HKEY key;
    if (RegCreateKeyExA(HKEY_CURRENT_USER, kRunKey, 0, 0, 0, KEY_SET_VALUE, 0, &key, 0) !=
        ERROR_SUCCESS)
        return 0;
    LONG done = on ? RegSetValueExA(key, kRunValueName, 0, REG_SZ, (const BYTE*)value,
                                    (DWORD)lstrlenA(value) + 1)
                   : RegDeleteValueA(key, kRunValueName);
    RegCloseKey(key);
    return done == ERROR_SUCCESS;
}
