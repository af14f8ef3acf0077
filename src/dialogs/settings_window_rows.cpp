#include "dialogs/settings_window_rows.h"

#include <string.h>

#include "core/binding_event.h"

static const wchar_t* const kGestureTexts[kBindingEventCount] = {
    L"上回転",       L"下回転",       L"Shift + 上回転", L"Shift + 下回転",
    L"Ctrl + 上回転", L"Ctrl + 下回転", L"Alt + 上回転",   L"Alt + 下回転",
    L"ホイールクリック", L"Shift+クリック", L"Ctrl+クリック",  L"Alt+クリック",
};

const wchar_t* GestureText(int event) {
    return event >= 0 && event < kBindingEventCount ? kGestureTexts[event] : 0;
}

int FindBindingEvent(const char* name) {
    for (int event = 0; event < kBindingEventCount; ++event)
        if (strcmp(kBindingEventNames[event], name) == 0) return event;
    return -1;
}

// Copies length bytes of text and a NUL into out; 0 when they do not fit.
static int CopyPart(const char* text, size_t length, char* out, size_t size) {
    if (length + 1 > size) return 0;
    memcpy(out, text, length);
    out[length] = '\0';
    return 1;
}

int SplitAppBindingKeyName(const char* keyName, char* moduleName, size_t moduleSize,
                           char* className, size_t classSize) {
    const char* lastSeparator = strrchr(keyName, '_');
    if (!lastSeparator) return -1;
    int event = FindBindingEvent(lastSeparator + 1);
    if (event < 0) return -1;
    const char* dot = strchr(keyName, '.');
    const char* moduleEnd = dot ? strchr(dot, '_') : 0;
    // The module name and the class name each need a character.
    if (!moduleEnd || moduleEnd == keyName || moduleEnd >= lastSeparator - 1) return -1;
    if (!CopyPart(keyName, (size_t)(moduleEnd - keyName), moduleName, moduleSize) ||
        !CopyPart(moduleEnd + 1, (size_t)(lastSeparator - moduleEnd - 1), className, classSize))
        return -1;
    return event;
}

// Appends text to out (size wide characters in all), cutting it to fit.
static void Append(wchar_t* out, size_t size, const wchar_t* text) {
    size_t used = wcslen(out);
    while (*text && used + 1 < size) out[used++] = *text++;
    out[used] = L'\0';
}

void ComposeBindingText(wchar_t* text, size_t size, unsigned long binding, const wchar_t* keyName) {
    if (!size) return;
    text[0] = L'\0';
    if ((binding & 0xFF) == 0) {
        Append(text, size, L"なし");
        return;
    }
    if (binding & kBindingShift) Append(text, size, L"Shift + ");
    if (binding & kBindingCtrl) Append(text, size, L"Ctrl + ");
    if (binding & kBindingAlt) Append(text, size, L"Alt + ");
    Append(text, size, keyName);
}

void JoinCells(wchar_t* row, size_t size, const wchar_t* const* cells, int count,
               const wchar_t* separator) {
    if (!size) return;
    row[0] = L'\0';
    for (int i = 0; i < count; ++i) {
        if (i) Append(row, size, separator);
        Append(row, size, cells[i]);
    }
}

void JoinRowCells(wchar_t* row, size_t size, const wchar_t* const* cells, int count) {
    JoinCells(row, size, cells, count, L"\t");
}

const wchar_t* FileNameOfPath(const wchar_t* path) {
    const wchar_t* name = path;
    for (const wchar_t* p = path; *p; ++p)
        if (*p == L'\\' || *p == L'/') name = p + 1;
    return name;
}

int LineCountOfField(const wchar_t* text) {
    if (text[0] < L'0' || text[0] > L'9' || text[1]) return -1;
    return text[0] - L'0';
}

void DropCutKeyName(char* list, size_t size, size_t length) {
    // A cut list is answered with the buffer's size less two.
    if (size < 2 || length != size - 2) return;
    size_t last = 0;
    for (size_t i = 0; i + 1 < length; ++i)
        if (list[i] == '\0') last = i + 1;
    list[last] = '\0';
    if (last + 1 < size) list[last + 1] = '\0';
}
