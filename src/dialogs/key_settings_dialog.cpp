#include "dialogs/key_settings_dialog.h"


#include "config/module_name.h"
#include "config/settings_loader.h"
#include "core/ansi_code_page.h"
#include "core/binding_event.h"
#include "core/module_state.h"
#include "core/shared_settings.h"
#include "core/whole_text.h"
#include "dialogs/context_help.h"
#include "dialogs/dialog_font.h"
#include "dialogs/help_tables.h"
#include "dialogs/setting_writes.h"
#include "dialogs/settings_dialog.h"
#include "keys/binding_text.h"
#include "keys/key_bindings.h"
#include "resource_ids.h"

enum { kBindingTextSize = 256, kKeyDisplayNameSize = 256 };

// A scope text with the longest module and class names fits whole.
enum { kScopeTextSize = 128 + kPathSize + kDialogClassNameSize };

unsigned char g_comboKeyMap[kComboKeyMapSize] = {};

// The dialog's working state in this process.
struct KeySettingsState {
    int scope;
    // In application scope: every row's [key] key name fits. A cut name
    // could be the key of another class, so otherwise nothing is read or
    // written.
    int keysFit;
    char moduleName[kPathSize];
    HFONT japaneseFont;  // the controls' font, when the system font has no Japanese
};
static KeySettingsState g_keySettings = {};

// The program that application scope stands for when it is not this one
// (OpenKeySettingsFor); empty otherwise.
static char g_scopeModuleName[kPathSize] = "";

static const wchar_t kNoKey[] = L"なし";

static int ShiftId(int row) {
    return ID_KEY_SHIFT + row * ID_KEY_ROW_STEP;
}

void GetKeyDisplayName(BYTE vk, wchar_t* name, int size) {
    if (const wchar_t* fixed = FixedKeyName(vk)) {
        lstrcpynW(name, fixed, size);
        return;
    }
    LONG scan = (LONG)MapVirtualKeyW(vk, 0) << 16;
    name[0] = L'\0';
    if (!GetKeyNameTextW(scan + (NamedByExtendedScanCode(vk) ? 0x1000000 : 0), name, size) &&
        !GetKeyNameTextW(scan, name, size))
        name[0] = L'\0';
}

void FillKeyCombo(HWND dialog, int comboId) {
    HWND combo = GetDlgItem(dialog, comboId);
    SendMessageW(combo, CB_ADDSTRING, 0, (LPARAM)kNoKey);
    int n = 1;
    for (int i = 0; i < kOfferedKeyCount; ++i) {
        wchar_t name[kKeyDisplayNameSize];
        GetKeyDisplayName(kOfferedKeys[i], name, kKeyDisplayNameSize);
        if (!name[0]) continue;
        SendMessageW(combo, CB_ADDSTRING, 0, (LPARAM)name);
        g_comboKeyMap[n++] = kOfferedKeys[i];
    }
    g_comboKeyMap[n] = 0;
}

void ShowKeyBinding(HWND dialog, int shiftId, int binding) {
    HWND combo = GetDlgItem(dialog, shiftId + ID_KEY_COMBO_OFFSET);
    SendMessageW(combo, CB_SETCURSEL, 0, 0);
    if (binding < 0) return;
    if (binding & kBindingShift) CheckDlgButton(dialog, shiftId, BST_CHECKED);
    if (binding & kBindingCtrl) CheckDlgButton(dialog, shiftId + ID_KEY_CTRL_OFFSET, BST_CHECKED);
    if (binding & kBindingAlt) CheckDlgButton(dialog, shiftId + ID_KEY_ALT_OFFSET, BST_CHECKED);
    SendMessageW(combo, CB_SETCURSEL, ComboIndexOfKey(g_comboKeyMap, binding & 0xFF), 0);
}

int ComposeKeyBinding(HWND dialog, int shiftId) {
    int modifiers = 0;
    if (IsDlgButtonChecked(dialog, shiftId)) modifiers |= kBindingShift;
    if (IsDlgButtonChecked(dialog, shiftId + ID_KEY_CTRL_OFFSET)) modifiers |= kBindingCtrl;
    if (IsDlgButtonChecked(dialog, shiftId + ID_KEY_ALT_OFFSET)) modifiers |= kBindingAlt;
    int selection = (int)SendDlgItemMessageW(dialog, shiftId + ID_KEY_COMBO_OFFSET, CB_GETCURSEL,
                                             0, 0);
    return ComposeRowBinding(modifiers, selection, g_comboKeyMap);
}

// The section and key name of row's binding in the dialog's scope; 0 when
// the key name does not fit.
static int RowKey(int row, const char** section, char* keyName) {
    if (g_keySettings.scope != kKeyScopeApplication) {
        *section = "allkey";
        return JoinWholeText(keyName, kKeyNameSize, {kBindingEventNames[row]});
    }
    *section = "key";
    return FormatAppBindingKeyName(keyName, kKeyNameSize, g_keySettings.moduleName,
                                   g_dialogClassName, kBindingEventNames[row]);
}

static void InitKeySettings(HWND dialog, int scope) {
    g_keySettings.japaneseFont = GiveJapaneseFont(dialog);
    g_keySettings.scope = scope;
    if (g_scopeModuleName[0])
        lstrcpynA(g_keySettings.moduleName, g_scopeModuleName, sizeof g_keySettings.moduleName);
    else
        GetModuleName(g_keySettings.moduleName);
    g_keySettings.keysFit = scope != kKeyScopeApplication ||
                            AppKeyNamesFit(g_keySettings.moduleName, g_dialogClassName);

    // The names as they are read, in the ANSI code page, shown in UTF-16.
    wchar_t moduleName[kPathSize], className[kDialogClassNameSize], scopeText[kScopeTextSize];
    AnsiToWide(g_keySettings.moduleName, moduleName, kPathSize);
    AnsiToWide(g_dialogClassName, className, kDialogClassNameSize);
    ComposeKeyScopeText(scopeText, kScopeTextSize, scope, g_keySettings.keysFit, moduleName,
                        className);
    SetDlgItemTextW(dialog, ID_KEY_SCOPE, scopeText);

    for (int row = 0; row < kBindingEventCount; ++row) {
        FillKeyCombo(dialog, ShiftId(row) + ID_KEY_COMBO_OFFSET);
        const char* section;
        char keyName[kKeyNameSize];
        char text[kBindingTextSize] = "";
        if (RowKey(row, &section, keyName))
            GetPrivateProfileStringA(section, keyName, "", text, sizeof text,
                                     g_shared.configPath);
        ShowKeyBinding(dialog, ShiftId(row), ReadRowBinding(text));
    }
}

// Writes or deletes all twelve keys, then makes every binding cache read
// them again. Returns 1 when the file took them all.
static int SaveKeySettings(HWND dialog) {
    if (!g_keySettings.keysFit) return 1;
    int saved = 1;
    for (int row = 0; row < kBindingEventCount; ++row) {
        const char* section;
        char keyName[kKeyNameSize];
        RowKey(row, &section, keyName);
        int binding = ComposeKeyBinding(dialog, ShiftId(row));
        char text[kNumberTextSize];
        FormatLowerHex(text, (uint32_t)binding);
        if (!WriteSetting(section, keyName, binding < 0 ? 0 : text)) saved = 0;
    }
    // Also after a failed write: some of the keys may have changed.
    AnnounceSavedSettings();
    return saved;
}

void OpenKeySettingsFor(HWND owner, const char* moduleName, const char* className) {
    int scope = moduleName ? kKeyScopeApplication : kKeyScopeGlobal;
    if (moduleName) {
        lstrcpynA(g_scopeModuleName, moduleName, sizeof g_scopeModuleName);
        lstrcpynA(g_dialogClassName, className, sizeof g_dialogClassName);
    }
    DialogBoxParamA(g_instance, RES_KEY_SETTINGS_DIALOG, owner, KeySettingsDlgProc, scope);
    g_scopeModuleName[0] = '\0';
}

INT_PTR CALLBACK KeySettingsDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_INITDIALOG:
        InitKeySettings(dialog, (int)lParam);
        return FALSE;
    case WM_COMMAND:
        if (LOWORD(wParam) == IDOK) {
            if (SaveKeySettings(dialog))
                EndDialog(dialog, 0);
            else
                ReportUnsavedSetting(dialog);
        } else if (LOWORD(wParam) == IDCANCEL) {
            EndDialog(dialog, 0);
        }
        return TRUE;
    case WM_HELP:
        return ShowControlHelp((const HELPINFO*)lParam, kKeySettingsHelpTable);
    case WM_CONTEXTMENU:
        return ShowContextHelp((HWND)wParam, kKeySettingsHelpTable);
    case WM_NCDESTROY:
        if (g_keySettings.japaneseFont) DeleteObject(g_keySettings.japaneseFont);
        g_keySettings.japaneseFont = 0;
        return FALSE;
    }
    return FALSE;
}
