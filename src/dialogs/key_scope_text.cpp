#include "dialogs/key_scope_text.h"

#include "core/binding_event.h"
#include "core/whole_text.h"
#include "keys/binding_text.h"

static const char kGlobalScopeText[] = "この設定は全ウィンドウに対して適用されます";
static const char kAppScopeFormat[] =
    "この設定は Exe名 = %s , クラス名 = %s のウィンドウに対して適用されます";
static const char kNamesTooLongText[] =
    "Exe名とクラス名が長すぎるため、このウィンドウのキー設定は読み書きできません";

int AppKeyNamesFit(const char* moduleName, const char* className) {
    for (int row = 0; row < kBindingEventCount; ++row) {
        char keyName[kKeyNameSize];
        if (!FormatAppBindingKeyName(keyName, sizeof keyName, moduleName, className,
                                     kBindingEventNames[row]))
            return 0;
    }
    return 1;
}

int ComposeKeyScopeText(char* text, size_t size, int scope, int keysFit, const char* moduleName,
                        const char* className) {
    if (scope != kKeyScopeApplication) return FormatWholeText(text, size, "%s", kGlobalScopeText);
    if (!keysFit) return FormatWholeText(text, size, "%s", kNamesTooLongText);
    return FormatWholeText(text, size, kAppScopeFormat, moduleName, className);
}
