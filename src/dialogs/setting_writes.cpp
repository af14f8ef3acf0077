#include "dialogs/setting_writes.h"

#include "core/shared_settings.h"
#include "core/whole_text.h"

int WriteSetting(const char* section, const char* key, const char* value) {
    return WritePrivateProfileStringA(section, key, value, g_shared.configPath) != 0;
}

int WriteSettingNumber(const char* section, const char* key, int value) {
    char text[kNumberTextSize];
    FormatDecimal(text, value);
    return WriteSetting(section, key, text);
}

void ReportUnsavedSetting(HWND owner) {
    char text[kPathSize + 128];
    JoinWholeText(text, sizeof text,
                  {"設定ファイル ", g_shared.configPath,
                   " に書き込めませんでした。\n設定は保存されていません。"});
    MessageBoxA(owner, text, "ヴェラロール", MB_OK | MB_ICONEXCLAMATION);
}
