// The key settings dialog "KEYSET": the twelve key bindings for the focus
// window's program and class, or for all programs.
#pragma once
#include <windows.h>

#include "dialogs/key_rows.h"
#include "dialogs/key_scope_text.h"  // the WM_INITDIALOG parameter: a scope

// Combo index to virtual-key code, as the last filled combo holds them.
extern unsigned char g_comboKeyMap[kComboKeyMapSize];

INT_PTR CALLBACK KeySettingsDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);

// Runs the dialog modally over owner for a scope that need not be this
// program's: in application scope for moduleName and className, in global
// scope (moduleName 0) for all windows. For the settings window, which
// lists the bindings of every program.
void OpenKeySettingsFor(HWND owner, const char* moduleName, const char* className);

// Fills the key combo comboId with "none" and every offered key that has a
// name, and rebuilds g_comboKeyMap.
void FillKeyCombo(HWND dialog, int comboId);
// The name of key vk as the combos show it (size characters), or empty.
void GetKeyDisplayName(BYTE vk, wchar_t* name, int size);
// Shows binding (negative: none) in the row whose Shift box is shiftId.
void ShowKeyBinding(HWND dialog, int shiftId, int binding);
// The binding the row shows, or kNoRowBinding.
int ComposeKeyBinding(HWND dialog, int shiftId);
