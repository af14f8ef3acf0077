// The key settings dialog's scope: which section its rows' bindings live in,
// whether every row's key name fits, and the text that says so on top.
#pragma once
#include <stddef.h>

#include "keys/binding_text.h"

enum { kKeyScopeApplication = 0, kKeyScopeGlobal = 1 };

// Whether every row's [key] key name for moduleName and className fits
// whole in kKeyNameSize bytes. A cut name could be the key of another
// class, so when one does not fit the dialog reads and writes none.
int AppKeyNamesFit(const char* moduleName, const char* className);

// The scope text for scope into text (size characters): the global text,
// the application text naming moduleName and className (as shown, in
// UTF-16) when keysFit, or the text saying that the names are too long.
// Returns 1 when the whole text fits; else 0, with text empty.
int ComposeKeyScopeText(wchar_t* text, size_t size, int scope, int keysFit,
                        const wchar_t* moduleName, const wchar_t* className);
