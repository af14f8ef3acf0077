// The dialog templates as VELAROLL.DLL carries them, read back from its
// resources and compared with the tables of their controls, and the help
// list entry of every control that has an id of its own.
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
    short x, y, cx, cy;
    DWORD style;
};

struct Template {
    DWORD style;
    DWORD exStyle;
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
    if (name == L"#131") return "LISTBOX";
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
    out->exStyle = dlg->dwExtendedStyle;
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
        c.x = item->x;
        c.y = item->y;
        c.cx = item->cx;
        c.cy = item->cy;
        c.style = item->style;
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
        EXPECT_EQ(e.x, a.x) << where;
        EXPECT_EQ(e.y, a.y) << where;
        EXPECT_EQ(e.cx, a.cx) << where;
        EXPECT_EQ(e.cy, a.cy) << where;
        EXPECT_EQ(e.style, a.style) << where << std::hex << ": style " << e.style << " / " << a.style;
    }
}

const DWORD kChild = WS_CHILD | WS_VISIBLE;
const DWORD kGroupBox = kChild | BS_GROUPBOX;
const DWORD kLabel = kChild | SS_LEFTNOWORDWRAP | WS_GROUP;
const DWORD kText = kChild | SS_LEFT | WS_GROUP;
const DWORD kReadOnlyField = kChild | ES_LEFT | ES_AUTOHSCROLL | ES_READONLY;
const DWORD kField = kChild | ES_LEFT | ES_AUTOHSCROLL | WS_BORDER | WS_TABSTOP;
const DWORD kFirstButton = kChild | BS_PUSHBUTTON | WS_GROUP | WS_TABSTOP;
const DWORD kButton = kChild | BS_PUSHBUTTON | WS_TABSTOP;
const DWORD kCheckBox = kChild | BS_AUTOCHECKBOX | WS_TABSTOP;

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
const std::vector<int> kSettingsWindowHelpControls = {SETTINGS_WINDOW_HELP(HELP_CONTROL)};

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
        {1008, "BUTTON", L"ウィンドウ情報 ", 4, 3, 254, 84, kGroupBox},
        {1012, "STATIC", L"クラス名=", 9, 14, 39, 8, kLabel},
        {1000, "EDIT", L"CLASS", 52, 13, 198, 10, kReadOnlyField},
        {-1, "STATIC", L"スクロールさせる行数:", 12, 29, 90, 8, kLabel},
        {1004, "EDIT", L"", 107, 27, 16, 12, kField},
        {1003, "BUTTON", L"スクロール行数変更", 140, 26, 87, 12, kFirstButton},
        {5000, "STATIC",
         L"\u3000このクラス名を持つウィンドウでスクロールする行数を変更したいときは数字を入力して"
         L"「スクロール行数変更」ボタンを押してください。（除外したいときは 0 を入力、"
         L"標準の動作に戻したいときは、数字を削除）\nこのクラス名を持つすべてのウィンドウに"
         L"適用されます。",
         11, 43, 241, 41, kText},
        {5000, "BUTTON", L"アプリケーション情報 ", 4, 89, 304, 56, kGroupBox},
        {1013, "STATIC", L"Exe名=", 11, 101, 26, 8, kLabel},
        {1001, "EDIT", L"EXE", 41, 100, 152, 10, kReadOnlyField},
        {1002, "BUTTON", L"exe", 198, 99, 51, 12, kFirstButton},
        {1005, "STATIC",
         L"\u3000動作が不安定または既にホイールに対応しているなどの理由で、このアプリケーションに"
         L"属するすべてのウィンドウを除外したいときは「除外する」ボタンを押してください。",
         11, 114, 236, 28, kText},
        {1009, "BUTTON", L"キー設定(&K)...", 248, 128, 56, 14, kButton},
        {5000, "BUTTON", L"この設定は全アプリケーションに適用されます ", 4, 149, 304, 44, kGroupBox},
        {1007, "BUTTON", L"設定", 10, 161, 232, 14, kFirstButton},
        {1014, "BUTTON", L"キー設定(&L)...", 248, 161, 56, 14, kButton},
        {1010, "BUTTON", L"オートスクロール、パンを使用する", 11, 176, 144, 12, kCheckBox},
        {1011, "BUTTON", L"パン開始位置を表示しない", 168, 176, 120, 12, kCheckBox},
        {2, "BUTTON", L"閉じる", 261, 32, 48, 12, kFirstButton},
        {1200, "BUTTON", L"ヘルプ(&H)", 261, 49, 48, 14, kButton},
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

    const struct {
        const wchar_t* label;
        short labelX, labelY, labelWidth, boxY, comboY;
    } rows[] = {
        {L"上回転", 10, 34, 59, 31, 31},         {L"下回転", 10, 46, 59, 43, 43},
        {L"Shift + 上回転", 10, 58, 59, 56, 56}, {L"Shift + 下回転", 10, 71, 59, 69, 69},
        {L"Ctrl + 上回転", 10, 84, 59, 82, 82},  {L"Ctrl + 下回転", 10, 97, 59, 95, 95},
        {L"Alt + 上回転", 10, 110, 59, 108, 108}, {L"Alt + 下回転", 10, 122, 59, 121, 121},
        {L"ホイールクリック", 5, 136, 65, 134, 134}, {L"Shift+クリック", 5, 149, 65, 147, 147},
        {L"Ctrl+クリック", 5, 162, 65, 160, 161}, {L"Alt+クリック", 5, 175, 65, 173, 174},
    };
    std::vector<Control> controls = {{1400, "STATIC", L"", 8, 4, 259, 25, kText}};
    for (int i = 0; i < 12; ++i) {
        const auto& r = rows[i];
        const int shift = 1500 + 10 * i;
        controls.push_back({1401 + i, "STATIC", r.label, r.labelX, r.labelY, r.labelWidth, 8, kLabel});
        controls.push_back({shift, "BUTTON", L"Shift", 75, r.boxY, 31, 12, kCheckBox | WS_GROUP});
        controls.push_back({shift + 1, "BUTTON", L"Ctrl", 111, r.boxY, 29, 12, kCheckBox});
        controls.push_back({shift + 2, "BUTTON", L"Alt", 144, r.boxY, 23, 12, kCheckBox});
        controls.push_back({shift + 3, "COMBOBOX", L"", 171, r.comboY, 57, 104,
                            kChild | CBS_DROPDOWNLIST | CBS_DISABLENOSCROLL | WS_VSCROLL |
                                WS_TABSTOP | WS_GROUP});
    }
    controls.push_back({1, "BUTTON", L"ＯＫ", 232, 32, 50, 14, kButton});
    controls.push_back({2, "BUTTON", L"ｷｬﾝｾﾙ", 232, 51, 50, 14, kButton});
    ExpectControls(controls, t.controls);
}

TEST_F(DialogTemplate, EveryControlWithAnIdOfItsOwnHasHelp) {
    Template settings, keys;
    ASSERT_TRUE(ReadTemplate(lib_.module, "CLASSSETDLG", &settings));
    ASSERT_TRUE(ReadTemplate(lib_.module, "KEYSET", &keys));
    ExpectHelpForEveryControl(settings, kSettingsHelpControls, {});
    // OK and Cancel of the key settings dialog have no topic of their own.
    ExpectHelpForEveryControl(keys, kKeySettingsHelpControls, {IDOK, IDCANCEL});
    Template window;
    ASSERT_TRUE(ReadTemplate(lib_.module, "SETTINGSWINDOW", &window));
    ExpectHelpForEveryControl(window, kSettingsWindowHelpControls, {});
}

// The settings window of the host's menu: its own button on the taskbar,
// centred, with the controls of its four parts.
TEST_F(DialogTemplate, SettingsWindowIsTheJapaneseWindowOfAllSettings) {
    Template t;
    ASSERT_TRUE(ReadTemplate(lib_.module, "SETTINGSWINDOW", &t)) << "no SETTINGSWINDOW in language 1041";
    EXPECT_EQ((DWORD)(WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_CONTEXTHELP | DS_MODALFRAME |
                      DS_3DLOOK | DS_CENTER),
              t.style);
    EXPECT_EQ((DWORD)WS_EX_APPWINDOW, t.exStyle);
    EXPECT_EQ(360, t.cx);
    EXPECT_EQ(348, t.cy);
    EXPECT_EQ("ヴェラロールの設定", Narrow(t.caption));
    EXPECT_FALSE(t.hasFont) << "the system font, as the chord dialogs";
    const DWORD list = kChild | LBS_NOTIFY | LBS_NOINTEGRALHEIGHT | WS_VSCROLL | WS_BORDER |
                       WS_GROUP | WS_TABSTOP;
    const DWORD firstCheckBox = kCheckBox | WS_GROUP;
    const std::vector<Control> controls = {
        {5000, "BUTTON", L"すべてのプログラムに効く設定", 4, 3, 352, 64, kGroupBox},
        {1701, "BUTTON", L"マウスカーソルがウィンドウ内にあるときだけスクロールする", 10, 14, 340, 12,
         firstCheckBox},
        {1702, "BUTTON", L"オートスクロールを使う（ホイールボタンを押して動かす）", 10, 26, 340, 12,
         kCheckBox},
        {1703, "BUTTON", L"オートスクロールの開始位置を表示しない", 10, 38, 340, 12, kCheckBox},
        {1704, "BUTTON",
         L"ホイールに対応したプログラムでもスクロールする（二重にスクロールすることがあります）", 10,
         50, 340, 12, kCheckBox},
        {5000, "BUTTON", L"除外したプログラム", 4, 70, 352, 78, kGroupBox},
        {1710, "LISTBOX", L"", 10, 81, 170, 62, list | LBS_SORT},
        {1711, "COMBOBOX", L"", 186, 81, 164, 120,
         kChild | CBS_DROPDOWNLIST | CBS_SORT | WS_VSCROLL | WS_GROUP | WS_TABSTOP},
        {1712, "BUTTON", L"追加", 186, 98, 50, 14, kButton},
        {1713, "BUTTON", L"参照...", 240, 98, 50, 14, kButton},
        {1714, "BUTTON", L"削除", 186, 129, 50, 14, kButton},
        {5000, "BUTTON", L"クラスごとの行数", 4, 151, 352, 84, kGroupBox},
        {1720, "LISTBOX", L"", 10, 162, 170, 68, list | LBS_SORT | LBS_USETABSTOPS},
        {-1, "STATIC", L"クラス名:", 186, 164, 40, 8, kLabel},
        {1721, "EDIT", L"", 226, 162, 98, 12, kField},
        {1722, "STATIC", L"◎", 330, 160, 20, 16, kChild | SS_CENTER | SS_CENTERIMAGE | WS_BORDER},
        {-1, "STATIC", L"行数:", 186, 183, 40, 8, kLabel},
        {1723, "EDIT", L"", 226, 181, 20, 12, kChild | ES_LEFT | ES_NUMBER | WS_BORDER | WS_TABSTOP},
        {5000, "STATIC", L"クラス名はターゲット（◎）をウィンドウまでドラッグしても入ります。", 186,
         197, 164, 16, kText},
        {1724, "BUTTON", L"設定", 186, 215, 50, 14, kFirstButton},
        {1725, "BUTTON", L"削除", 240, 215, 50, 14, kButton},
        {5000, "BUTTON", L"キーの割り当て", 4, 238, 352, 84, kGroupBox},
        {1730, "LISTBOX", L"", 10, 249, 340, 50, list | LBS_USETABSTOPS},
        {1731, "BUTTON", L"変更(&C)...", 10, 303, 60, 14, kFirstButton},
        {1732, "BUTTON", L"削除", 74, 303, 50, 14, kButton},
        {1733, "BUTTON", L"全ウィンドウのキー設定(&A)...", 128, 303, 124, 14, kButton},
        {2, "BUTTON", L"閉じる", 250, 328, 50, 14, kFirstButton},
        {1740, "BUTTON", L"ヘルプ(&H)", 304, 328, 50, 14, kButton},
    };
    ExpectControls(controls, t.controls);
}

}  // namespace
