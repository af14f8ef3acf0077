#include "dialogs/setting_writes.h"

#include "config/settings_loader.h"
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

// After a write: the file took it and every process follows, or the user
// is told.
static int FollowedWrite(HWND owner, int written) {
    if (!written) {
        ReportUnsavedSetting(owner);
        return 0;
    }
    AnnounceSavedSettings();
    return 1;
}

int SaveSetting(HWND owner, const char* section, const char* key, const char* value) {
    return FollowedWrite(owner, WriteSetting(section, key, value));
}

int SaveSettingNumber(HWND owner, const char* section, const char* key, int value) {
    return FollowedWrite(owner, WriteSettingNumber(section, key, value));
}
