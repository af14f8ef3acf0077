#include "dialogs/key_scope_text.h"

#include <gtest/gtest.h>

#include <string>

// The scope text names the program and the class as the dialog shows them,
// non-ASCII names included, or says which scope it is.
TEST(ComposeKeyScopeText, NamesTheScopeWhole) {
    const struct {
        int scope, keysFit;
        const wchar_t* moduleName;
        const wchar_t* className;
        const wchar_t* text;
    } cases[] = {
        {kKeyScopeGlobal, 1, L"EDITOR.EXE", L"Edit", L"この設定は全ウィンドウに対して適用されます"},
        {kKeyScopeGlobal, 0, L"EDITOR.EXE", L"Edit", L"この設定は全ウィンドウに対して適用されます"},
        {kKeyScopeApplication, 1, L"EDITOR.EXE", L"Edit",
         L"この設定は Exe名 = EDITOR.EXE , クラス名 = Edit のウィンドウに対して適用されます"},
        {kKeyScopeApplication, 1, L"メモ帳.EXE", L"Fenêtre",
         L"この設定は Exe名 = メモ帳.EXE , クラス名 = Fenêtre のウィンドウに対して適用されます"},
        {kKeyScopeApplication, 1, L"", L"",
         L"この設定は Exe名 =  , クラス名 =  のウィンドウに対して適用されます"},
        {kKeyScopeApplication, 0, L"EDITOR.EXE", L"Edit",
         L"Exe名とクラス名が長すぎるため、このウィンドウのキー設定は読み書きできません"},
    };
    for (const auto& c : cases) {
        wchar_t text[256];
        EXPECT_EQ(1, ComposeKeyScopeText(text, 256, c.scope, c.keysFit, c.moduleName, c.className));
        EXPECT_EQ(std::wstring(c.text), text) << c.scope << " " << c.keysFit;
    }
}

TEST(ComposeKeyScopeText, RefusesATextThatDoesNotFit) {
    const std::wstring whole =
        L"この設定は Exe名 = A.EXE , クラス名 = B のウィンドウに対して適用されます";
    const struct {
        size_t size;
        int fits;
    } cases[] = {{whole.size() + 1, 1}, {whole.size(), 0}, {1, 0}};
    for (const auto& c : cases) {
        wchar_t text[128];
        for (wchar_t& t : text) t = L'#';
        EXPECT_EQ(c.fits, ComposeKeyScopeText(text, c.size, kKeyScopeApplication, 1, L"A.EXE", L"B"))
            << c.size;
        EXPECT_EQ(c.fits ? whole : std::wstring(), text) << c.size;
        EXPECT_EQ(L'#', text[c.size]) << "nothing past the buffer: " << c.size;
    }
}
