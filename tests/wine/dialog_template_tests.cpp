// The two dialog templates as VELAROLL.DLL carries them, read back from its
// resources: their names, captions and texts, and the help list entry of
// every control that has an id of its own.
#include <gtest/gtest.h>
#include <windows.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "library_image.h"
#include "resource_ids.h"

namespace {

struct Control {
    int id;
    std::string kind;  // window class, upper case
    std::wstring text;
};

struct Template {
    DWORD style;
    short x, y, cx, cy;
    std::wstring caption;
    int hasFont;
    std::vector<Control> controls;
};

const WORD* Align(const WORD* p) {
    return (const WORD*)(((ULONG_PTR)p + 3) & ~(ULONG_PTR)3);
}

// A name or ordinal field of a template: an ordinal comes back as "#n".
std::wstring ReadNameOrOrdinal(const WORD** p) {
    if (**p == 0xFFFF) {
        std::wstring ordinal = L"#" + std::to_wstring((*p)[1]);
        *p += 2;
        return ordinal;
    }
    std::wstring text((const wchar_t*)*p);
    *p += text.size() + 1;
    return text;
}

// The window class of a control, upper-cased; the predefined ones may be
// stored as ordinals.
std::string ClassOfControl(const std::wstring& name) {
    if (name == L"#128") return "BUTTON";
    if (name == L"#129") return "EDIT";
    if (name == L"#130") return "STATIC";
    if (name == L"#133") return "COMBOBOX";
    char other[256];
    WideCharToMultiByte(CP_ACP, 0, name.c_str(), -1, other, sizeof other, 0, 0);
    CharUpperA(other);
    return other;
}

int ReadTemplate(HMODULE module, const char* name, Template* out) {
    HRSRC found = FindResourceExA(module, (LPCSTR)RT_DIALOG, name,
                                  MAKELANGID(LANG_JAPANESE, SUBLANG_DEFAULT));
    if (!found) return 0;
    const DLGTEMPLATE* dlg = (const DLGTEMPLATE*)LockResource(LoadResource(module, found));
    out->style = dlg->style;
    out->x = dlg->x;
    out->y = dlg->y;
    out->cx = dlg->cx;
    out->cy = dlg->cy;
    const WORD* p = (const WORD*)(dlg + 1);
    ReadNameOrOrdinal(&p);  // menu
    ReadNameOrOrdinal(&p);  // class
    out->caption = ReadNameOrOrdinal(&p);
    out->hasFont = (dlg->style & DS_SETFONT) != 0;
    if (out->hasFont) {
        ++p;
        ReadNameOrOrdinal(&p);
    }
    for (int i = 0; i < dlg->cdit; ++i) {
        p = Align(p);
        const DLGITEMTEMPLATE* item = (const DLGITEMTEMPLATE*)p;
        p = (const WORD*)(item + 1);
        Control c;
        c.id = item->id == 0xFFFF ? -1 : item->id;
        c.kind = ClassOfControl(ReadNameOrOrdinal(&p));
        c.text = ReadNameOrOrdinal(&p);
        WORD extra = *p++;
        p = (const WORD*)((const BYTE*)p + extra);
        out->controls.push_back(c);
    }
    return 1;
}

std::string Narrow(const std::wstring& text) {
    char out[1024];
    WideCharToMultiByte(CP_UTF8, 0, text.c_str(), -1, out, sizeof out, 0, 0);
    return out;
}

void ExpectControls(const std::vector<Control>& expected, const std::vector<Control>& actual) {
    ASSERT_EQ(expected.size(), actual.size()) << "controls in the template";
    for (size_t i = 0; i < expected.size(); ++i) {
        const Control& e = expected[i];
        const Control& a = actual[i];
        std::string where = "control " + std::to_string(i) + " (id " + std::to_string(e.id) + ")";
        EXPECT_EQ(e.id, a.id) << where;
        EXPECT_EQ(e.kind, a.kind) << where;
        EXPECT_EQ(Narrow(e.text), Narrow(a.text)) << where;
    }
}

// Every control of a template with an id of its own, but those listed as
// without, has an entry in its dialog's help list, and every entry is a
// control of the template: a control added without help fails here, and
// the help build fails on an entry without a topic.
void ExpectHelpForEveryControl(const Template& t, const std::vector<int>& listed,
                               const std::set<int>& without) {
    std::set<int> controls;
    for (const Control& c : t.controls) {
        if (c.id == -1 || c.id == ID_DECORATION || without.count(c.id)) continue;
        controls.insert(c.id);
        EXPECT_NE(listed.end(), std::find(listed.begin(), listed.end(), c.id))
            << "control " << c.id << " has no entry in the help list";
    }
    for (int id : listed) EXPECT_EQ(1u, controls.count(id)) << "help list entry " << id;
}

#define HELP_CONTROL(control, context) control,
const std::vector<int> kSettingsHelpControls = {SETTINGS_DIALOG_HELP(HELP_CONTROL)};
const std::vector<int> kKeySettingsHelpControls = {KEY_SETTINGS_DIALOG_HELP(HELP_CONTROL)};

const DWORD kDialogStyle = 0x80C82084;

class DialogTemplate : public testing::Test {
protected:
    static void SetUpTestSuite() { ASSERT_TRUE(LoadVelaroll(&lib_)); }
    static void TearDownTestSuite() { UnloadVelaroll(&lib_); }
    static LoadedLibrary lib_;
};
LoadedLibrary DialogTemplate::lib_;

TEST_F(DialogTemplate, SettingsDialogIsTheJapaneseClassSettingsDialog) {
    Template t;
    ASSERT_TRUE(ReadTemplate(lib_.module, "CLASSSETDLG", &t)) << "no CLASSSETDLG in language 1041";
    EXPECT_EQ(kDialogStyle, t.style);
    EXPECT_EQ(WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_CONTEXTHELP | DS_MODALFRAME | DS_3DLOOK,
              t.style);
    EXPECT_EQ(311, t.cx);
    EXPECT_EQ(196, t.cy);
    EXPECT_EQ("ヴェラロール  設定", Narrow(t.caption));
    EXPECT_FALSE(t.hasFont) << "the system font";
    const std::vector<Control> controls = {
        {ID_WINDOW_INFO, "BUTTON", L"ウィンドウ情報 "},
        {ID_CLASS_LABEL, "STATIC", L"クラス名="},
        {ID_CLASS_NAME, "EDIT", L"CLASS"},
        {-1, "STATIC", L"スクロールさせる行数:"},
        {ID_LINE_COUNT, "EDIT", L""},
        {ID_SET_LINE_COUNT, "BUTTON", L"スクロール行数変更"},
        {ID_DECORATION, "STATIC",
         L"\u3000このクラス名を持つウィンドウでスクロールする行数を変更したいときは数字を入力して"
         L"「スクロール行数変更」ボタンを押してください。（除外したいときは 0 を入力、"
         L"標準の動作に戻したいときは、数字を削除）\nこのクラス名を持つすべてのウィンドウに"
         L"適用されます。"},
        {ID_DECORATION, "BUTTON", L"アプリケーション情報 "},
        {ID_MODULE_LABEL, "STATIC", L"Exe名="},
        {ID_MODULE_NAME, "EDIT", L"EXE"},
        {ID_EXCLUDE, "BUTTON", L"exe"},
        {ID_EXCLUDE_NOTE, "STATIC",
         L"\u3000動作が不安定または既にホイールに対応しているなどの理由で、このアプリケーションに"
         L"属するすべてのウィンドウを除外したいときは「除外する」ボタンを押してください。"},
        {ID_APP_KEYS, "BUTTON", L"キー設定(&K)..."},
        {ID_DECORATION, "BUTTON", L"この設定は全アプリケーションに適用されます "},
        {ID_IN_WINDOW, "BUTTON", L"設定"},
        {ID_ALL_KEYS, "BUTTON", L"キー設定(&L)..."},
        {ID_WHEEL_DOWN, "BUTTON", L"オートスクロール、パンを使用する"},
        {ID_NO_WHEEL_WINDOW, "BUTTON", L"パン開始位置を表示しない"},
        {IDCANCEL, "BUTTON", L"閉じる"},
        {ID_HELP_CONTENTS, "BUTTON", L"ヘルプ(&H)"},
    };
    ExpectControls(controls, t.controls);
}

TEST_F(DialogTemplate, KeySettingsDialogHasOneRowPerBindingEvent) {
    Template t;
    ASSERT_TRUE(ReadTemplate(lib_.module, "KEYSET", &t)) << "no KEYSET in language 1041";
    EXPECT_EQ(kDialogStyle, t.style);
    EXPECT_EQ(6, t.x);
    EXPECT_EQ(15, t.y);
    EXPECT_EQ(287, t.cx);
    EXPECT_EQ(192, t.cy);
    EXPECT_EQ("ヴェラロール  キー設定", Narrow(t.caption));
    EXPECT_FALSE(t.hasFont) << "the system font";

    const wchar_t* const labels[] = {
        L"上回転",         L"下回転",         L"Shift + 上回転", L"Shift + 下回転",
        L"Ctrl + 上回転",  L"Ctrl + 下回転",  L"Alt + 上回転",   L"Alt + 下回転",
        L"ホイールクリック", L"Shift+クリック", L"Ctrl+クリック",  L"Alt+クリック",
    };
    std::vector<Control> controls = {{ID_KEY_SCOPE, "STATIC", L""}};
    for (int row = 0; row < 12; ++row) {
        const int shift = ID_KEY_SHIFT + row * ID_KEY_ROW_STEP;
        controls.push_back({ID_KEY_LABEL + row, "STATIC", labels[row]});
        controls.push_back({shift, "BUTTON", L"Shift"});
        controls.push_back({shift + ID_KEY_CTRL_OFFSET, "BUTTON", L"Ctrl"});
        controls.push_back({shift + ID_KEY_ALT_OFFSET, "BUTTON", L"Alt"});
        controls.push_back({shift + ID_KEY_COMBO_OFFSET, "COMBOBOX", L""});
    }
    controls.push_back({IDOK, "BUTTON", L"ＯＫ"});
    controls.push_back({IDCANCEL, "BUTTON", L"ｷｬﾝｾﾙ"});
    ExpectControls(controls, t.controls);
}

TEST_F(DialogTemplate, EveryControlWithAnIdOfItsOwnHasHelp) {
    Template settings, keys;
    ASSERT_TRUE(ReadTemplate(lib_.module, "CLASSSETDLG", &settings));
    ASSERT_TRUE(ReadTemplate(lib_.module, "KEYSET", &keys));
    ExpectHelpForEveryControl(settings, kSettingsHelpControls, {});
    // OK and Cancel of the key settings dialog have no topic of their own.
    ExpectHelpForEveryControl(keys, kKeySettingsHelpControls, {IDOK, IDCANCEL});
}

}  // namespace
