#include "dialogs/setting_writes.h"

#include <stdio.h>

#include "core/ansi_code_page.h"
#include "core/shared_settings.h"
#include "core/whole_text.h"

int WriteSetting(const char* section, const char* key, const char* value) {
    return WritePrivateProfileStringA(section, key, value, g_shared.configPath) != 0;
}

int WriteSettingNumber(const char* section, const char* key, int value) {
    char text[16];
    snprintf(text, sizeof text, "%d", value);
    return WriteSetting(section, key, text);
}

void ReportUnsavedSetting(HWND owner) {
    // The path as the library opens it, in the ANSI code page.
    wchar_t path[kPathSize], text[kPathSize + 128];
    AnsiToWide(g_shared.configPath, path, kPathSize);
    const wchar_t* parts[] = {L"設定ファイル ", path,
                              L" に書き込めませんでした。\n設定は保存されていません。"};
    JoinWholeText(text, kPathSize + 128, parts, 3);
    MessageBoxW(owner, text, L"ヴェラロール", MB_OK | MB_ICONEXCLAMATION);
}
