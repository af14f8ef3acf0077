#include "dialogs/setting_writes.h"

#include "config/settings_loader.h"
#include "core/ansi_code_page.h"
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
    // The path as the library opens it, in the ANSI code page.
    wchar_t path[kPathSize], text[kPathSize + 128];
    AnsiToWide(g_shared.configPath, path, kPathSize);
    const wchar_t* parts[] = {L"設定ファイル ", path,
                              L" に書き込めませんでした。\n設定は保存されていません。"};
    JoinWholeText(text, kPathSize + 128, parts, 3);
    MessageBoxW(owner, text, L"ヴェラロール", MB_OK | MB_ICONEXCLAMATION);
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

void SaveSwitchCheckBox(HWND dialog, int id, const char* key) {
    int checked = IsDlgButtonChecked(dialog, id) != 0;
    if (!SaveSettingNumber(dialog, "mode", key, checked))
        CheckDlgButton(dialog, id, checked ? BST_UNCHECKED : BST_CHECKED);
}
