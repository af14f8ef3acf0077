// What the settings window's lists show, decided from the names and values
// the configuration file holds.
#pragma once
#include <stddef.h>
#include <wchar.h>

// The gesture of a binding event as the key settings dialog's row labels
// name it; 0 for an index out of range.
const wchar_t* GestureText(int event);

// The binding event whose configuration name is name, or -1.
int FindBindingEvent(const char* name);

// Splits a [key] key name "module_class_event" into its module name and
// class name (each into a buffer of its size) and returns the event, or -1
// when the name is none of that form or a part does not fit. Module and
// class names may hold '_' themselves: the event is what follows the last
// '_', and the module name ends at the first '_' after a '.', where the
// extension of a file name ends.
int SplitAppBindingKeyName(const char* keyName, char* moduleName, size_t moduleSize,
                           char* className, size_t classSize);

// A binding as the list shows it: "Shift + Ctrl + Alt + " as held, then
// keyName; "なし" for a binding whose key code is 0.
void ComposeBindingText(wchar_t* text, size_t size, unsigned long binding, const wchar_t* keyName);

// The cells joined by tabs into one list row (size wide characters); a
// row too long is cut, and always ends with its NUL.
void JoinRowCells(wchar_t* row, size_t size, const wchar_t* const* cells, int count);
// The cells joined by separator, cut to size as JoinRowCells cuts them.
void JoinCells(wchar_t* row, size_t size, const wchar_t* const* cells, int count,
               const wchar_t* separator);

// The file name part of a path: what follows its last '\\' or '/'.
const wchar_t* FileNameOfPath(const wchar_t* path);

// The line count that a line count field's text gives: 0 to
// 9 from one digit, else -1 (nothing that can be saved).
int LineCountOfField(const wchar_t* text);

// A key name list as the profile call left it in a buffer of size bytes,
// length the call's answer: when the list was cut to the buffer, its last
// name may be cut too and be no key of the file, so it is dropped. The list
// stays NUL-separated and ends with an extra NUL.
void DropCutKeyName(char* list, size_t size, size_t length);
