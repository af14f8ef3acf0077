// Writing the dialogs' settings to the configuration file, and telling the
// user when the file would not take them.
#pragma once
#include <windows.h>

// WritePrivateProfileStringA on the configuration file; value 0 deletes
// the key. Returns 1 when the file took it, else 0.
int WriteSetting(const char* section, const char* key, const char* value);
// The same with the number as "%d".
int WriteSettingNumber(const char* section, const char* key, int value);

// A message box over owner naming the configuration file and saying that
// the setting was not saved.
void ReportUnsavedSetting(HWND owner);

// Writes the setting and has every process of both bitnesses follow it
// (AnnounceSavedSettings); a file that would not take it is reported over
// owner. Returns 1 when it was saved.
int SaveSetting(HWND owner, const char* section, const char* key, const char* value);
int SaveSettingNumber(HWND owner, const char* section, const char* key, int value);
// Saves the [mode] switch key as the check box id of dialog now shows it,
// 1 or 0: written into the file, and only then read back, in the reload
// turn, to where both bitnesses read it, so that a reload in between reads
// the file as written. When the file would not take it, nothing changes
// and the box goes back to what it showed before the click.
void SaveSwitchCheckBox(HWND dialog, int id, const char* key);
