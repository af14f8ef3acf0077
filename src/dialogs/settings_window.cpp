#include "dialogs/settings_window.h"

#include <commdlg.h>
#include <tlhelp32.h>
#include <windowsx.h>

#include "config/ansi_upper_case.h"
#include "config/settings_tables.h"
#include "config/switch_policy.h"
#include "core/ansi_code_page.h"
#include "core/binding_event.h"
#include "core/cross_bitness_mapping.h"
#include "core/module_state.h"
#include "core/shared_settings.h"
#include "core/whole_text.h"
#include "dialogs/context_help.h"
#include "dialogs/dialog_font.h"
#include "dialogs/help_tables.h"
#include "dialogs/help_viewer.h"
#include "dialogs/key_settings_dialog.h"
#include "dialogs/setting_writes.h"
#include "dialogs/settings_dialog.h"
#include "dialogs/settings_dialog_owner.h"
#include "dialogs/settings_window_rows.h"
#include "keys/binding_text.h"
#include "resource_ids.h"

// The key names of each listed section, as the profile call lists them
// (NUL-separated, an extra NUL at the end). Each list row keeps a pointer to
// its key name here, so that a write names the key exactly as the file
// holds it, whatever its display form.
enum { kKeyListSize = 65536 };
struct ListedKeys {
    char exe[kKeyListSize];
    char classes[kKeyListSize];
    char keys[kKeyListSize];
    char allKeys[kKeyListSize];
};

enum { kRowSize = 1024, kNameSize = 256, kValueSize = 64 };

// The window's working state in this process; one window at a time.
struct SettingsWindowState {
    ListedKeys* listed;  // while the window is open
    int dragging;        // the target tool is being dragged
    HFONT japaneseFont;  // the controls' font, when the system font has no Japanese
};
static SettingsWindowState g_window = {};

const int kNoPolicy = -1;
static const struct {
    int id;
    const char* key;
    int policy;  // the PolicySwitch that may force it, or kNoPolicy
} kSwitchBoxes[] = {
    {ID_WINDOW_IN_WINDOW, "InWindow", kPolicyInWindow},
    {ID_WINDOW_WHEEL_DOWN, "WheelDown", kPolicyAutoscroll},
    {ID_WINDOW_NO_MARKER, "NoWheelWindow", kNoPolicy},
    {ID_WINDOW_DOUBLE_SCROLL, "DoubleScroll", kPolicyDoubleScroll},
};

// The four switches as both bitnesses read them, in kSwitchBoxes order.
static int SwitchState(int index) {
    const int32_t values[] = {g_crossBitness->inWindow, g_crossBitness->wheelDown,
                              g_crossBitness->noWheelWindow, g_crossBitness->doubleScroll};
    return values[index] != 0;
}

// A name typed or picked, in the ANSI code page the file is written in; 0
// when it is empty or has no exact form there.
static int NarrowName(const wchar_t* wide, char* name, int size) {
    return wide[0] != L'\0' && WideToAnsiExactly(wide, name, size);
}

static void ReadKeyNames(const char* section, char* keys) {
    DWORD length = GetPrivateProfileStringA(section, 0, "", keys, kKeyListSize,
                                            g_shared.configPath);
    DropCutKeyName(keys, kKeyListSize, length);
}

static void AddRow(HWND list, const wchar_t* row, const char* keyName) {
    LRESULT index = SendMessageW(list, LB_ADDSTRING, 0, (LPARAM)row);
    if (index >= 0) SendMessageW(list, LB_SETITEMDATA, (WPARAM)index, (LPARAM)keyName);
}

// The key name of a list's selected row, or 0.
static const char* SelectedKey(HWND dialog, int listId) {
    LRESULT index = SendDlgItemMessageW(dialog, listId, LB_GETCURSEL, 0, 0);
    if (index < 0) return 0;
    return (const char*)SendDlgItemMessageW(dialog, listId, LB_GETITEMDATA, (WPARAM)index, 0);
}

static void FillExeList(HWND dialog) {
    HWND list = GetDlgItem(dialog, ID_WINDOW_EXE_LIST);
    SendMessageW(list, LB_RESETCONTENT, 0, 0);
    ReadKeyNames("exe", g_window.listed->exe);
    for (const char* name = g_window.listed->exe; *name; name += lstrlenA(name) + 1) {
        wchar_t row[kRowSize];
        AnsiToWide(name, row, kRowSize);
        AddRow(list, row, name);
    }
}

// The line count the wheel uses for the class rule named key, as the
// loader reads it.
static int ListedLineCount(const char* key) {
    ClassRule rule;
    MakeClassRule(key, (int)GetPrivateProfileIntA("class", key, kDefaultLineCount,
                                                  g_shared.configPath), &rule);
    return rule.lineCount;
}

// 1 when key is a row's name of [allkey], not of [key].
static int IsAllKeysName(const char* key) {
    const ListedKeys* listed = g_window.listed;
    return key >= listed->allKeys && key < listed->allKeys + kKeyListSize;
}

static void FillClassList(HWND dialog) {
    HWND list = GetDlgItem(dialog, ID_WINDOW_CLASS_LIST);
    SendMessageW(list, LB_RESETCONTENT, 0, 0);
    ReadKeyNames("class", g_window.listed->classes);
    for (const char* name = g_window.listed->classes; *name; name += lstrlenA(name) + 1) {
        wchar_t wideName[kNameSize], lines[8], row[kRowSize];
        AnsiToWide(name, wideName, kNameSize);
        char digits[kNumberTextSize];
        FormatDecimal(digits, ListedLineCount(name));
        AnsiToWide(digits, lines, 8);
        const wchar_t* cells[] = {wideName, lines};
        JoinRowCells(row, kRowSize, cells, 2);
        AddRow(list, row, name);
    }
}

// One binding row: its scope, its gesture and the key it sends.
static void AddBindingRow(HWND list, const char* section, const char* keyName,
                          const wchar_t* scope, int event) {
    char value[kValueSize] = "";
    GetPrivateProfileStringA(section, keyName, "", value, sizeof value, g_shared.configPath);
    unsigned long binding = ReadUnsignedHex(value);
    wchar_t wideKey[kNameSize], bindingText[kNameSize], row[kRowSize];
    GetKeyDisplayName((BYTE)(binding & 0xFF), wideKey, kNameSize);
    ComposeBindingText(bindingText, kNameSize, binding, wideKey);
    const wchar_t* cells[] = {scope, GestureText(event), bindingText};
    JoinRowCells(row, kRowSize, cells, 3);
    AddRow(list, row, keyName);
}

static void FillKeyList(HWND dialog) {
    HWND list = GetDlgItem(dialog, ID_WINDOW_KEY_LIST);
    SendMessageW(list, LB_RESETCONTENT, 0, 0);
    ReadKeyNames("allkey", g_window.listed->allKeys);
    for (const char* name = g_window.listed->allKeys; *name; name += lstrlenA(name) + 1) {
        int event = FindBindingEvent(name);
        if (event >= 0) AddBindingRow(list, "allkey", name, L"すべてのウィンドウ", event);
    }
    ReadKeyNames("key", g_window.listed->keys);
    for (const char* name = g_window.listed->keys; *name; name += lstrlenA(name) + 1) {
        char moduleName[kPathSize], className[kDialogClassNameSize];
        int event = SplitAppBindingKeyName(name, moduleName, sizeof moduleName, className,
                                           sizeof className);
        if (event < 0) continue;
        wchar_t wideModule[kPathSize], wideClass[kDialogClassNameSize], scope[kRowSize];
        AnsiToWide(moduleName, wideModule, kPathSize);
        AnsiToWide(className, wideClass, kDialogClassNameSize);
        const wchar_t* names[] = {wideModule, wideClass};
        JoinCells(scope, kRowSize, names, 2, L" / ");
        AddBindingRow(list, "key", name, scope, event);
    }
}

// The exe file names of the running programs, each once.
static void FillRunningPrograms(HWND dialog) {
    HWND combo = GetDlgItem(dialog, ID_WINDOW_RUNNING);
    SendMessageW(combo, CB_RESETCONTENT, 0, 0);
    HANDLE snapshot = CreateToolhelp32Snapshot(TH32CS_SNAPPROCESS, 0);
    if (snapshot == INVALID_HANDLE_VALUE) return;
    PROCESSENTRY32W entry;
    entry.dwSize = sizeof entry;
    for (BOOL more = Process32FirstW(snapshot, &entry); more;
         more = Process32NextW(snapshot, &entry)) {
        const wchar_t* name = FileNameOfPath(entry.szExeFile);
        if (*name && SendMessageW(combo, CB_FINDSTRINGEXACT, (WPARAM)-1, (LPARAM)name) == CB_ERR)
            SendMessageW(combo, CB_ADDSTRING, 0, (LPARAM)name);
    }
    CloseHandle(snapshot);
}

static void FillLists(HWND dialog) {
    FillExeList(dialog);
    FillClassList(dialog);
    FillKeyList(dialog);
}

// Each switch with the value in force; one an administrator's policy
// forces shows that value and takes no click.
static void ShowSwitches(HWND dialog) {
    SwitchPolicy policy;
    ReadSwitchPolicy(&policy);
    for (int i = 0; i < (int)(sizeof kSwitchBoxes / sizeof kSwitchBoxes[0]); ++i) {
        const int forced = kSwitchBoxes[i].policy != kNoPolicy &&
                           IsSwitchForced(&policy, (PolicySwitch)kSwitchBoxes[i].policy);
        CheckDlgButton(dialog, kSwitchBoxes[i].id, SwitchState(i) ? BST_CHECKED : BST_UNCHECKED);
        EnableWindow(GetDlgItem(dialog, kSwitchBoxes[i].id), !forced);
    }
}

static void InitSettingsWindow(HWND dialog) {
    g_window.japaneseFont = GiveJapaneseFont(dialog);
    MarkSettingsDialog(dialog);
    SetOpenSettingsDialogWindow(dialog);
    // Name, then count; scope, gesture, then key (dialog units).
    int classStops[] = {120};
    SendDlgItemMessageW(dialog, ID_WINDOW_CLASS_LIST, LB_SETTABSTOPS, 1, (LPARAM)classStops);
    int keyStops[] = {150, 230};
    SendDlgItemMessageW(dialog, ID_WINDOW_KEY_LIST, LB_SETTABSTOPS, 2, (LPARAM)keyStops);
    SendDlgItemMessageW(dialog, ID_WINDOW_CLASS_LINES, EM_LIMITTEXT, 1, 0);
    SendDlgItemMessageW(dialog, ID_WINDOW_CLASS_NAME, EM_LIMITTEXT, kNameSize - 1, 0);
    ShowSwitches(dialog);
    FillLists(dialog);
    FillRunningPrograms(dialog);
    SetForegroundWindow(dialog);
}

static void SaveSwitchBox(HWND dialog, int id) {
    for (const auto& box : kSwitchBoxes)
        if (box.id == id) SaveSwitchCheckBox(dialog, id, box.key);
}

// Excludes the program of this exe file name: [exe] lists it as the
// loader compares it, upper-cased.
static void ExcludeProgram(HWND dialog, const wchar_t* fileName) {
    char name[kPathSize];
    if (!NarrowName(fileName, name, sizeof name)) {
        MessageBeep(0xFFFFFFFF);
        return;
    }
    UpperCaseAnsi(name, IsAnsiLeadByte);
    if (SaveSetting(dialog, "exe", name, "")) FillExeList(dialog);
}

static void ExcludeRunningProgram(HWND dialog) {
    wchar_t name[kPathSize] = L"";
    LRESULT index = SendDlgItemMessageW(dialog, ID_WINDOW_RUNNING, CB_GETCURSEL, 0, 0);
    if (index < 0 ||
        SendDlgItemMessageW(dialog, ID_WINDOW_RUNNING, CB_GETLBTEXTLEN, (WPARAM)index, 0) >=
            kPathSize) {
        MessageBeep(0xFFFFFFFF);
        return;
    }
    SendDlgItemMessageW(dialog, ID_WINDOW_RUNNING, CB_GETLBTEXT, (WPARAM)index, (LPARAM)name);
    ExcludeProgram(dialog, name);
}

typedef BOOL(WINAPI* OpenFileNameProc)(OPENFILENAMEW*);
typedef void (*AnyProc)(void);

// The file dialog's library is loaded only here, not into every program
// that maps this library.
static void ExcludeBrowsedProgram(HWND dialog) {
    HMODULE library = LoadLibraryW(L"comdlg32.dll");
    OpenFileNameProc open =
        library ? (OpenFileNameProc)(AnyProc)GetProcAddress(library, "GetOpenFileNameW") : 0;
    wchar_t path[MAX_PATH] = L"";
    OPENFILENAMEW choice = {};
    choice.lStructSize = sizeof choice;
    choice.hwndOwner = dialog;
    choice.lpstrFilter = L"プログラム (*.exe)\0*.exe\0";
    choice.lpstrFile = path;
    choice.nMaxFile = MAX_PATH;
    choice.lpstrTitle = L"除外するプログラム";
    choice.Flags = OFN_FILEMUSTEXIST | OFN_HIDEREADONLY | OFN_NOCHANGEDIR;
    if (open && open(&choice)) ExcludeProgram(dialog, FileNameOfPath(path));
    if (library) FreeLibrary(library);
}

static void RemoveSelected(HWND dialog, int listId, const char* section) {
    const char* key = SelectedKey(dialog, listId);
    if (!key) {
        MessageBeep(0xFFFFFFFF);
        return;
    }
    if (SaveSetting(dialog, section, key, 0)) FillLists(dialog);
}

// Saves the typed class name's line count: a new rule, or a new count for
// a listed one.
static void SetClassRule(HWND dialog) {
    wchar_t wideName[kNameSize] = L"", lines[4] = L"";
    GetDlgItemTextW(dialog, ID_WINDOW_CLASS_NAME, wideName, kNameSize);
    GetDlgItemTextW(dialog, ID_WINDOW_CLASS_LINES, lines, 4);
    char name[kNameSize * 2];
    int count = LineCountOfField(lines);
    if (count < 0 || !NarrowName(wideName, name, sizeof name)) {
        SetFocus(GetDlgItem(dialog, count < 0 ? ID_WINDOW_CLASS_LINES : ID_WINDOW_CLASS_NAME));
        MessageBeep(0xFFFFFFFF);
        return;
    }
    if (SaveSettingNumber(dialog, "class", name, count)) FillClassList(dialog);
}

// A selected class rule fills the fields, ready for a new count.
static void ShowSelectedClassRule(HWND dialog) {
    const char* key = SelectedKey(dialog, ID_WINDOW_CLASS_LIST);
    if (!key) return;
    wchar_t name[kNameSize];
    AnsiToWide(key, name, kNameSize);
    SetDlgItemTextW(dialog, ID_WINDOW_CLASS_NAME, name);
    SetDlgItemInt(dialog, ID_WINDOW_CLASS_LINES, (UINT)ListedLineCount(key), FALSE);
}

// The key settings dialog for the scope of the selected binding.
static void ChangeSelectedBindings(HWND dialog) {
    const char* key = SelectedKey(dialog, ID_WINDOW_KEY_LIST);
    if (!key) {
        MessageBeep(0xFFFFFFFF);
        return;
    }
    if (IsAllKeysName(key)) {
        OpenKeySettingsFor(dialog, 0, 0);
    } else {
        char moduleName[kPathSize], className[kDialogClassNameSize];
        if (SplitAppBindingKeyName(key, moduleName, sizeof moduleName, className,
                                   sizeof className) < 0)
            return;
        OpenKeySettingsFor(dialog, moduleName, className);
    }
    FillKeyList(dialog);
}

static void RemoveSelectedBinding(HWND dialog) {
    const char* key = SelectedKey(dialog, ID_WINDOW_KEY_LIST);
    RemoveSelected(dialog, ID_WINDOW_KEY_LIST, key && IsAllKeysName(key) ? "allkey" : "key");
}

static void OnWindowCommand(HWND dialog, int id, int notification) {
    switch (id) {
    case ID_WINDOW_IN_WINDOW:
    case ID_WINDOW_WHEEL_DOWN:
    case ID_WINDOW_NO_MARKER:
    case ID_WINDOW_DOUBLE_SCROLL:
        SaveSwitchBox(dialog, id);
        break;
    case ID_WINDOW_RUNNING:
        if (notification == CBN_DROPDOWN) FillRunningPrograms(dialog);
        break;
    case ID_WINDOW_ADD_RUNNING:
        ExcludeRunningProgram(dialog);
        break;
    case ID_WINDOW_BROWSE_EXE:
        ExcludeBrowsedProgram(dialog);
        break;
    case ID_WINDOW_REMOVE_EXE:
        RemoveSelected(dialog, ID_WINDOW_EXE_LIST, "exe");
        break;
    case ID_WINDOW_CLASS_LIST:
        if (notification == LBN_SELCHANGE) ShowSelectedClassRule(dialog);
        break;
    case ID_WINDOW_SET_CLASS:
        SetClassRule(dialog);
        break;
    case ID_WINDOW_REMOVE_CLASS:
        RemoveSelected(dialog, ID_WINDOW_CLASS_LIST, "class");
        break;
    case ID_WINDOW_CHANGE_KEYS:
        ChangeSelectedBindings(dialog);
        break;
    case ID_WINDOW_REMOVE_KEY:
        RemoveSelectedBinding(dialog);
        break;
    case ID_WINDOW_ALL_KEYS:
        OpenKeySettingsFor(dialog, 0, 0);
        FillKeyList(dialog);
        break;
    case ID_WINDOW_HELP:
        ShowHelp(dialog, g_shared.helpPath, HELP_CONTEXT, CONTEXT_SETTINGS_WINDOW);
        break;
    case IDCANCEL:
        EndDialog(dialog, 0);
        break;
    }
}

// The target tool, as window inspection tools have it: a press on it
// captures the mouse, and the release over a window takes that window's
// class name. The tool is a static control without SS_NOTIFY, so its
// presses reach the dialog.
static int IsOnTargetTool(HWND dialog, LPARAM at) {
    RECT tool;
    GetWindowRect(GetDlgItem(dialog, ID_WINDOW_CLASS_TARGET), &tool);
    MapWindowPoints(0, dialog, (POINT*)&tool, 2);
    POINT point = {GET_X_LPARAM(at), GET_Y_LPARAM(at)};
    return PtInRect(&tool, point);
}

static void TakeClassOfWindowAt(HWND dialog, LPARAM at) {
    POINT point = {GET_X_LPARAM(at), GET_Y_LPARAM(at)};
    ClientToScreen(dialog, &point);
    HWND window = WindowFromPoint(point);
    // Not the settings window's own controls.
    if (!window || GetAncestor(window, GA_ROOT) == dialog) return;
    char name[kNameSize];
    if (!GetClassNameA(window, name, sizeof name)) return;
    wchar_t wideName[kNameSize];
    AnsiToWide(name, wideName, kNameSize);
    SetDlgItemTextW(dialog, ID_WINDOW_CLASS_NAME, wideName);
}

INT_PTR CALLBACK SettingsWindowProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
    if (AnswerSettingsDialogQuery(dialog, message)) return TRUE;
    switch (message) {
    case WM_INITDIALOG:
        InitSettingsWindow(dialog);
        return TRUE;
    case WM_COMMAND:
        OnWindowCommand(dialog, LOWORD(wParam), HIWORD(wParam));
        return TRUE;
    case WM_LBUTTONDOWN:
        if (!IsOnTargetTool(dialog, lParam)) return FALSE;
        g_window.dragging = 1;
        SetCapture(dialog);
        SetCursor(LoadCursorW(0, (LPCWSTR)IDC_CROSS));
        return TRUE;
    case WM_MOUSEMOVE:
        if (g_window.dragging) SetCursor(LoadCursorW(0, (LPCWSTR)IDC_CROSS));
        return g_window.dragging;
    case WM_LBUTTONUP:
        if (!g_window.dragging) return FALSE;
        g_window.dragging = 0;
        ReleaseCapture();
        TakeClassOfWindowAt(dialog, lParam);
        return TRUE;
    case WM_CAPTURECHANGED:
        g_window.dragging = 0;
        return FALSE;
    case WM_CONTEXTMENU:
        return ShowContextHelp((HWND)wParam, kSettingsWindowHelpTable);
    case WM_HELP:
        return ShowControlHelp((const HELPINFO*)lParam, kSettingsWindowHelpTable);
    case WM_NCDESTROY:
        SetOpenSettingsDialogWindow(0);
        UnmarkSettingsDialog(dialog);
        if (g_window.japaneseFont) DeleteObject(g_window.japaneseFont);
        g_window.japaneseFont = 0;
        return FALSE;
    }
    return FALSE;
}

int ShowSettingsWindow(HWND owner) {
    if (!TakeSettingsDialogOwnership()) {
        BringOpenSettingsDialogForward();
        return 0;
    }
    // The lists' key names only while the window is open, not in every
    // program that maps the library.
    g_window.listed = (ListedKeys*)HeapAlloc(GetProcessHeap(), HEAP_ZERO_MEMORY, sizeof(ListedKeys));
    INT_PTR shown = -1;
    if (g_window.listed) {
        g_window.dragging = 0;
        shown = DialogBoxParamW(g_instance, L"" RES_SETTINGS_WINDOW, owner, SettingsWindowProc, 0);
        HeapFree(GetProcessHeap(), 0, g_window.listed);
        g_window.listed = 0;
    }
    ReleaseSettingsDialogOwnership();
    return shown != -1;
}
