#include "dialogs/key_scope_text.h"

#include "core/binding_event.h"
#include "core/whole_text.h"
#include "keys/binding_text.h"

static const char kGlobalScopeText[] = "この設定は全ウィンドウに対して適用されます";
// The text of an application's scope, around its module and class names.
static const char kAppScopeStart[] = "この設定は Exe名 = ";
static const char kAppScopeMiddle[] = " , クラス名 = ";
static const char kAppScopeEnd[] = " のウィンドウに対して適用されます";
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
    if (scope != kKeyScopeApplication) return JoinWholeText(text, size, {kGlobalScopeText});
    if (!keysFit) return JoinWholeText(text, size, {kNamesTooLongText});
    return JoinWholeText(text, size,
                         {kAppScopeStart, moduleName, kAppScopeMiddle, className, kAppScopeEnd});
}
