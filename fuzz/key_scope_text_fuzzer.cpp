// The key settings dialog's scope text and its decision whether the rows'
// key names fit, from module and class names of any length into a buffer
// of any size: the text is whole or refused, a scope whose key names do
// not all fit never names them, and nothing is written past the buffer.
//
// Input: the scope (its low bit), the buffer size (10 bits), then the
// module and class names, each ended by a NUL. The names are shown as
// UTF-16 of the same length, one character a byte, as the dialog's
// conversion from the code page would give them at most.
#include <string.h>

#include <string>

#include "core/binding_event.h"
#include "dialogs/key_scope_text.h"
#include "fuzz_input.h"

static const wchar_t kGlobal[] = L"この設定は全ウィンドウに対して適用されます";
static const wchar_t kTooLong[] =
    L"Exe名とクラス名が長すぎるため、このウィンドウのキー設定は読み書きできません";

static std::wstring AppText(const std::wstring& moduleName, const std::wstring& className) {
    return L"この設定は Exe名 = " + moduleName + L" , クラス名 = " + className +
           L" のウィンドウに対して適用されます";
}

// Each byte as a character of its own, 0x80 to 0xFF as U+3080 to U+30FF.
static std::wstring Shown(const char* name) {
    std::wstring shown;
    for (const unsigned char* c = (const unsigned char*)name; *c; ++c)
        shown += (wchar_t)(*c < 0x80 ? *c : 0x3000 + *c);
    return shown;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzInput in = {data, size};
    const int scope = TakeByte(&in) & 1 ? kKeyScopeGlobal : kKeyScopeApplication;
    const size_t textSize = TakeByte(&in) | (size_t)(TakeByte(&in) & 3) << 8;
    char moduleName[kPathPartSize], className[kKeyNameSize];
    TakeText(&in, moduleName, sizeof moduleName);
    TakeText(&in, className, sizeof className);

    bool allFit = moduleName[0] != '\0';
    for (int row = 0; row < kBindingEventCount; ++row) {
        const std::string key =
            std::string(moduleName) + "_" + className + "_" + kBindingEventNames[row];
        if (key.size() >= kKeyNameSize) allFit = false;
    }
    const int keysFit = AppKeyNamesFit(moduleName, className);
    FUZZ_CHECK(keysFit == (allFit ? 1 : 0),
               "the names fit exactly when every row's module_class_event key fits whole");

    const std::wstring shownModule = Shown(moduleName), shownClass = Shown(className);
    const std::wstring expected = scope == kKeyScopeGlobal ? std::wstring(kGlobal)
                                  : keysFit ? AppText(shownModule, shownClass)
                                            : std::wstring(kTooLong);
    // Exactly textSize characters, so that a write past them is caught.
    wchar_t* text = new wchar_t[textSize];
    const int whole = ComposeKeyScopeText(text, textSize, scope, keysFit, shownModule.c_str(),
                                          shownClass.c_str());
    FUZZ_CHECK(whole == (expected.size() < textSize ? 1 : 0), "a text that fits is written");
    if (whole) FUZZ_CHECK(expected == text, "the scope text, whole");
    else FUZZ_CHECK(textSize == 0 || text[0] == L'\0', "a text not written is empty");
    delete[] text;
    return 0;
}
