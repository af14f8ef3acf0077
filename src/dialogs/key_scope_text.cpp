#include "dialogs/key_scope_text.h"

#include "core/binding_event.h"
#include "core/whole_text.h"
#include "keys/binding_text.h"

static const wchar_t kGlobalScopeText[] = L"この設定は全ウィンドウに対して適用されます";
static const wchar_t kNamesTooLongText[] =
    L"Exe名とクラス名が長すぎるため、このウィンドウのキー設定は読み書きできません";

int AppKeyNamesFit(const char* moduleName, const char* className) {
    for (int row = 0; row < kBindingEventCount; ++row) {
        char keyName[kKeyNameSize];
        if (!FormatAppBindingKeyName(keyName, sizeof keyName, moduleName, className,
                                     kBindingEventNames[row]))
            return 0;
    }
    return 1;
}

int ComposeKeyScopeText(wchar_t* text, size_t size, int scope, int keysFit,
                        const wchar_t* moduleName, const wchar_t* className) {
    const wchar_t* global[] = {kGlobalScopeText};
    const wchar_t* tooLong[] = {kNamesTooLongText};
    const wchar_t* app[] = {L"この設定は Exe名 = ", moduleName, L" , クラス名 = ", className,
                            L" のウィンドウに対して適用されます"};
    if (scope != kKeyScopeApplication) return JoinWholeText(text, size, global, 1);
    if (!keysFit) return JoinWholeText(text, size, tooLong, 1);
    return JoinWholeText(text, size, app, sizeof app / sizeof app[0]);
}
