#include "dialogs/settings_dialog.h"

#include <string.h>

#include "config/module_name.h"
#include "config/switch_policy.h"
#include "core/ansi_code_page.h"
#include "core/ascii_case.h"
#include "core/cross_bitness_mapping.h"
#include "core/module_state.h"
#include "core/shared_settings.h"
#include "dialogs/context_help.h"
#include "dialogs/dialog_font.h"
#include "dialogs/help_tables.h"
#include "dialogs/key_settings_dialog.h"
#include "dialogs/setting_writes.h"
#include "dialogs/settings_choices.h"
#include "dialogs/settings_dialog_owner.h"
#include "resource_ids.h"
#include "wheel/scroll_bar_search.h"
#include "wheel/scroll_target.h"

char g_dialogClassName[kDialogClassNameSize] = "";

enum { kShownClassNameSize = 65, kExclusionValueSize = 128 };

// The dialog's working state in this process.
struct SettingsDialogState {
    char moduleName[kPathSize];
    char className[kShownClassNameSize];  // empty when it could not be read
    int excluded;                         // the program was excluded as the dialog opened
    HBRUSH readOnlyBrush;                 // background of the two read-only fields
    HFONT japaneseFont;                   // the controls' font, when the system font has no Japanese
};
static SettingsDialogState g_settings = {};

static const wchar_t kUsableCaption[] = L"ウィンドウ情報";
static const wchar_t kNotUsableCaption[] = L"ウィンドウ情報　このウィンドウはおそらく使用できません";
static const wchar_t kExcludeText[] = L"除外する";
static const wchar_t kRestoreText[] = L"対象に戻す";
static const wchar_t kExcludedNote[] =
    L"このアプリケーションをヴェラロールの対象に戻したいときは「対象に戻す」ボタンを押してください。";
static const wchar_t kOutsideToo[] = L"ﾏｳｽｶｰｿﾙ が ｱｸﾃｨﾌﾞｳｨﾝﾄﾞｳ外にあるときも有効にする";
static const wchar_t kInsideOnly[] = L"ﾏｳｽｶｰｿﾙ が ｱｸﾃｨﾌﾞｳｨﾝﾄﾞｳ内にあるときのみ有効にする";

void OpenSettingsDialog(HWND focus, MSG* msg, const char* className) {
    // One owner at a time, so that chords in two processes at once, of
    // either bitness, never open two dialogs. Refused, the chord brings the
    // open dialog forward, but only a window proven to be it.
    if (!TakeSettingsDialogOwnership()) {
        BringOpenSettingsDialogForward();
        return;
    }
    lstrcpynA(g_dialogClassName, className, sizeof g_dialogClassName);
    HWND owner = GetLastActivePopup(GetForegroundWindow());
    // A Unicode dialog: the template's texts reach the controls in UTF-16,
    // whatever the program's ANSI code page.
    DialogBoxParamW(g_instance, L"" RES_SETTINGS_DIALOG, owner, SettingsDlgProc, (LPARAM)focus);
    ReleaseSettingsDialogOwnership();
    if (IsWindow(focus) && IsWindowVisible(focus)) SetFocus(focus);
    SwallowMessage(msg);
}

// Whether the library can scroll focus at all; className may become
// "COMBOBOX" for the edit field of a dropped-down combo box.
static int IsScrollable(HWND focus, char* className) {
    LONG style = GetWindowLongA(focus, GWL_STYLE);
    if (style & (WS_VSCROLL | WS_HSCROLL)) return 1;
    if (EqualsIgnoringAsciiCase(className, "scrollbar"))
        return IsUsableScrollBar(GetParent(focus) != 0, (unsigned long)style);
    if (FindComboDropList(focus, className)) return 1;
    return FindNearestScrollBar(focus, 0, 0, className, kWheelVertical).hwndTarget != 0;
}

// A name as read, in the ANSI code page, shown in UTF-16.
static void ShowName(HWND dialog, int id, const char* name) {
    wchar_t shown[kPathSize];
    AnsiToWide(name, shown, kPathSize);
    SetDlgItemTextW(dialog, id, shown);
}

static void ShowInWindowToggle(HWND dialog) {
    SetDlgItemTextW(dialog, ID_IN_WINDOW, g_crossBitness->inWindow ? kOutsideToo : kInsideOnly);
}

static void InitSettingsDialog(HWND dialog, HWND focus) {
    g_settings.japaneseFont = GiveJapaneseFont(dialog);
    MarkSettingsDialog(dialog);
    SetOpenSettingsDialogWindow(dialog);
    GetModuleName(g_settings.moduleName);
    ShowName(dialog, ID_MODULE_NAME, g_settings.moduleName);

    g_settings.className[0] = '\0';
    int usable = 1;
    if (GetClassNameA(focus, g_settings.className, sizeof g_settings.className)) {
        usable = IsScrollable(focus, g_settings.className);
        ShowName(dialog, ID_CLASS_NAME, g_settings.className);
    } else {
        g_settings.className[0] = '\0';  // what a failed call left there is no name
    }
    SetDlgItemTextW(dialog, ID_WINDOW_INFO, usable ? kUsableCaption : kNotUsableCaption);

    if (g_settings.className[0]) {
        int lines = ShownLineCount((int)GetPrivateProfileIntA("class", g_settings.className, 10,
                                                              g_shared.configPath));
        if (lines != kNoLineCountShown) SetDlgItemInt(dialog, ID_LINE_COUNT, lines, FALSE);
    }
    SendDlgItemMessageW(dialog, ID_LINE_COUNT, EM_LIMITTEXT, 1, 0);

    // Without a module name (a path too long to name the program) nothing in
    // [exe] can stand for this program.
    char value[kExclusionValueSize] = "x";
    if (g_settings.moduleName[0])
        GetPrivateProfileStringA("exe", g_settings.moduleName, "x", value, sizeof value,
                                 g_shared.configPath);
    g_settings.excluded = IsExclusionValue(value);
    if (g_settings.excluded) {
        SetDlgItemTextW(dialog, ID_EXCLUDE, kRestoreText);
        SetDlgItemTextW(dialog, ID_EXCLUDE_NOTE, kExcludedNote);
        EnableWindow(GetDlgItem(dialog, ID_SET_LINE_COUNT), FALSE);
        EnableWindow(GetDlgItem(dialog, ID_LINE_COUNT), FALSE);
    } else {
        SetDlgItemTextW(dialog, ID_EXCLUDE, kExcludeText);
    }

    ShowInWindowToggle(dialog);
    CheckDlgButton(dialog, ID_WHEEL_DOWN, g_crossBitness->wheelDown ? BST_CHECKED : BST_UNCHECKED);
    CheckDlgButton(dialog, ID_NO_WHEEL_WINDOW,
                   g_crossBitness->noWheelWindow ? BST_CHECKED : BST_UNCHECKED);
    // A switch an administrator's policy forces shows its value and takes no
    // click, as in the settings window.
    SwitchPolicy policy;
    ReadSwitchPolicy(&policy);
    EnableWindow(GetDlgItem(dialog, ID_IN_WINDOW), !IsSwitchForced(&policy, kPolicyInWindow));
    EnableWindow(GetDlgItem(dialog, ID_WHEEL_DOWN), !IsSwitchForced(&policy, kPolicyAutoscroll));
    g_settings.readOnlyBrush = CreateSolidBrush(GetSysColor(COLOR_BTNFACE));
}

// Excludes the program, or makes it a target again; the dialog closes.
static void ToggleExclusion(HWND dialog) {
    // An empty key would exclude no program.
    if (!g_settings.moduleName[0]) {
        MessageBeep(0xFFFFFFFF);
        return;
    }
    if (SaveSetting(dialog, "exe", g_settings.moduleName, g_settings.excluded ? 0 : ""))
        EndDialog(dialog, 0);
}

// Writes the class's line count, or deletes it for an empty field.
static void SetLineCount(HWND dialog) {
    // An empty key is no class rule: without a class name there is nothing
    // the line count could belong to.
    if (!g_settings.className[0]) {
        MessageBeep(0xFFFFFFFF);
        return;
    }
    int saved;
    if (GetWindowTextLengthW(GetDlgItem(dialog, ID_LINE_COUNT)) == 0) {
        saved = SaveSetting(dialog, "class", g_settings.className, 0);
    } else {
        BOOL translated = FALSE;
        UINT lines = GetDlgItemInt(dialog, ID_LINE_COUNT, &translated, FALSE);
        if (!translated) {
            SetFocus(GetDlgItem(dialog, ID_LINE_COUNT));
            MessageBeep(0xFFFFFFFF);
            return;
        }
        saved = SaveSettingNumber(dialog, "class", g_settings.className, (int)lines);
    }
    if (saved) EndDialog(dialog, 0);
}

static void OnSettingsCommand(HWND dialog, int id) {
    switch (id) {
    case ID_EXCLUDE:
        ToggleExclusion(dialog);
        break;
    case ID_SET_LINE_COUNT:
        SetLineCount(dialog);
        break;
    case ID_IN_WINDOW:
        if (SaveSettingNumber(dialog, "mode", "InWindow",
                              ToggledInWindow(g_crossBitness->inWindow)))
            EndDialog(dialog, 0);
        break;
    case ID_APP_KEYS:
        DialogBoxParamW(g_instance, L"" RES_KEY_SETTINGS_DIALOG, dialog, KeySettingsDlgProc,
                        kKeyScopeApplication);
        break;
    case ID_ALL_KEYS:
        DialogBoxParamW(g_instance, L"" RES_KEY_SETTINGS_DIALOG, dialog, KeySettingsDlgProc,
                        kKeyScopeGlobal);
        break;
    case ID_WHEEL_DOWN:
        SaveSwitchCheckBox(dialog, ID_WHEEL_DOWN, "WheelDown");
        break;
    case ID_NO_WHEEL_WINDOW:
        SaveSwitchCheckBox(dialog, ID_NO_WHEEL_WINDOW, "NoWheelWindow");
        break;
    case ID_HELP_CONTENTS:
        ShowHelpContents(dialog);
        break;
    case IDCANCEL:
        EndDialog(dialog, 0);
        break;
    }
}

INT_PTR CALLBACK SettingsDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
    if (AnswerSettingsDialogQuery(dialog, message)) return TRUE;
    switch (message) {
    case WM_INITDIALOG:
        InitSettingsDialog(dialog, (HWND)lParam);
        return TRUE;
    case WM_COMMAND:
        OnSettingsCommand(dialog, LOWORD(wParam));
        return TRUE;
    case WM_CONTEXTMENU:
        return ShowContextHelp((HWND)wParam, kSettingsHelpTable);
    case WM_HELP:
        return ShowControlHelp((const HELPINFO*)lParam, kSettingsHelpTable);
    // Read-only edit fields ask with WM_CTLCOLORSTATIC, others with
    // WM_CTLCOLOREDIT; the two name fields get the button face either way.
    case WM_CTLCOLOREDIT:
    case WM_CTLCOLORSTATIC: {
        int id = GetDlgCtrlID((HWND)lParam);
        if (id != ID_CLASS_NAME && id != ID_MODULE_NAME) return FALSE;
        SetTextColor((HDC)wParam, GetSysColor(COLOR_BTNTEXT));
        SetBkColor((HDC)wParam, GetSysColor(COLOR_BTNFACE));
        return (INT_PTR)g_settings.readOnlyBrush;
    }
    case WM_SYSCOLORCHANGE:
        if (g_settings.readOnlyBrush) DeleteObject(g_settings.readOnlyBrush);
        g_settings.readOnlyBrush = CreateSolidBrush(GetSysColor(COLOR_BTNFACE));
        return FALSE;
    case WM_NCDESTROY:
        SetOpenSettingsDialogWindow(0);
        UnmarkSettingsDialog(dialog);
        if (g_settings.readOnlyBrush) DeleteObject(g_settings.readOnlyBrush);
        g_settings.readOnlyBrush = 0;
        if (g_settings.japaneseFont) DeleteObject(g_settings.japaneseFont);
        g_settings.japaneseFont = 0;
        return FALSE;
    }
    return FALSE;
}
