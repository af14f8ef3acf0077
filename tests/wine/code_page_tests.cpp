// The settings dialog and the key settings dialog in a program of the ANSI
// code page this build of the program is tested under (EXPECTED_CODE_PAGE:
// 932, 1252, or 65001 through the program's manifest), opened by the chord
// and read back with the wide calls: every text is the Japanese of the
// resources and the code, in a font that has Japanese, and a class name and
// a program name outside ASCII are shown as the code page spells them,
// written to the configuration file in that code page and found there
// again.
#include <gtest/gtest.h>
#include <stdio.h>
#include <string.h>
#include <windows.h>

#include <algorithm>
#include <string>
#include <vector>

#include "config/class_rules.h"
#include "config/module_name.h"
#include "config/settings_loader.h"
#include "core/binding_event.h"
#include "core/cross_bitness_mapping.h"
#include "core/exports.h"
#include "core/shared_settings.h"
#include "dialog_driver.h"
#include "keys/key_bindings.h"
#include "library_image.h"
#include "library_in_thread.h"
#include "message_log.h"
#include "settings_chord.h"

namespace {

// What a program of each code page runs as and shows: its own file name
// and a window class of its own, both outside ASCII where the code page
// can spell them, with the bytes the configuration file holds for them.
struct CodePageCase {
    UINT codePage;
    const wchar_t* module;
    const char* moduleBytes;
    const wchar_t* className;
    const char* classBytes;
};
const CodePageCase kCodePages[] = {
    {932, L"CODE_PAGE_TESTS.EXE", "CODE_PAGE_TESTS.EXE", L"ビュー窓",
     "\x83\x72\x83\x85\x81\x5B\x91\x8B"},
    {1252, L"PROGRAMME_ÉTÉ.EXE", "PROGRAMME_\xC9T\xC9.EXE", L"Fenêtre", "Fen\xEAtre"},
    {65001, L"試験プログラム.EXE",
     "\xE8\xA9\xA6\xE9\xA8\x93\xE3\x83\x97\xE3\x83\xAD\xE3\x82\xB0\xE3\x83\xA9\xE3\x83\xA0.EXE",
     L"ビュー窓", "\xE3\x83\x93\xE3\x83\xA5\xE3\x83\xBC\xE7\xAA\x93"},
};

const CodePageCase& Expected() {
    for (const CodePageCase& c : kCodePages)
        if (c.codePage == EXPECTED_CODE_PAGE) return c;
    return kCodePages[0];
}

const wchar_t kSettingsCaption[] = L"ヴェラロール  設定";
const wchar_t kKeySettingsCaption[] = L"ヴェラロール  キー設定";
const wchar_t kFailureCaption[] = L"ヴェラロール";
const wchar_t kExcludeNote[] =
    L"　動作が不安定または既にホイールに対応しているなどの理由で、このアプリケーションに属する"
    L"すべてのウィンドウを除外したいときは「除外する」ボタンを押してください。";
const wchar_t kExcludedNote[] =
    L"このアプリケーションをヴェラロールの対象に戻したいときは「対象に戻す」ボタンを押してください。";

char g_config[MAX_PATH];
HWND g_view;

LRESULT CALLBACK ViewProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    return DefWindowProcA(hwnd, message, wParam, lParam);
}

std::wstring Text(HWND window) {
    wchar_t text[1024] = L"";
    GetWindowTextW(window, text, 1024);
    return text;
}

std::wstring ItemText(HWND dialog, int id) {
    return Text(GetDlgItem(dialog, id));
}

// The texts of a dialog's controls in their order, which is the template's.
std::vector<std::wstring> ControlTexts(HWND dialog) {
    std::vector<std::wstring> texts;
    for (HWND child = GetWindow(dialog, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT))
        texts.push_back(Text(child));
    return texts;
}

// The controls whose font has no Japanese glyphs, by their texts: a
// control shows its Japanese only in a font of the Shift-JIS character set
// (the system font where the system's language is Japanese).
std::vector<std::wstring> ControlsWithoutJapaneseFont(HWND dialog) {
    std::vector<std::wstring> without;
    for (HWND child = GetWindow(dialog, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
        HFONT font = (HFONT)SendMessageW(child, WM_GETFONT, 0, 0);
        if (!font) font = (HFONT)GetStockObject(SYSTEM_FONT);
        LOGFONTW shown = {};
        GetObjectW(font, sizeof shown, &shown);
        if (shown.lfCharSet != SHIFTJIS_CHARSET) without.push_back(Text(child));
    }
    return without;
}

// A message box's message: the longest text of its static controls (the
// icon is one too, without text).
std::wstring MessageText(HWND box) {
    std::wstring message;
    for (HWND child = GetWindow(box, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
        wchar_t kind[16] = L"";
        GetClassNameW(child, kind, 16);
        if (lstrcmpiW(kind, L"Static") == 0 && Text(child).size() > message.size())
            message = Text(child);
    }
    return message;
}

// The configuration file's bytes, as the code page wrote them.
std::string FileBytes() {
    std::string bytes;
    if (FILE* file = fopen(g_config, "rb")) {
        char buffer[4096];
        size_t n;
        while ((n = fread(buffer, 1, sizeof buffer, file)) > 0) bytes.append(buffer, n);
        fclose(file);
    }
    return bytes;
}

// --- Opening the dialog ---------------------------------------------------

typedef void (*Script)(HWND dialog);
struct Opening {
    Script script;
    HWND dialog;
};

void RunOpening(void* parameter) {
    Opening* o = (Opening*)parameter;
    o->dialog = WaitForDialog(kSettingsCaption);
    ReleaseChord();
    if (!o->dialog) return;
    o->script(o->dialog);
    // Whatever a failed script left open, so that the test's thread gets
    // out of the modal loops and reports.
    for (int i = 0; i < 20 && !WaitUntilGone(o->dialog); ++i)
        PostMessageW(GetLastActivePopup(o->dialog), WM_COMMAND, IDCANCEL, 0);
}

// Holds the chord, turns the wheel over the view and lets script drive the
// settings dialog that opens; returns the dialog the script found (0 when
// no dialog of that caption came) once it has closed.
HWND OpenSettings(Script script) {
    SetForegroundWindow(g_view);
    SetFocus(g_view);
    PumpMessages();
    HoldChord();
    PumpMessages();
    Opening o = {script, 0};
    DialogDriver driver;
    StartDriver(&driver, RunOpening, &o);
    TurnWheel(g_view);
    JoinDriver(&driver);
    ReleaseChord();
    PumpMessages();
    return o.dialog;
}

class CodePage : public testing::Test {
protected:
    static void SetUpTestSuite() {
        StartLibraryOnThisThread("code_page.ini", g_config, sizeof g_config);
        g_view = MakeView(Expected().classBytes, ViewProc);
    }
    static void TearDownTestSuite() {
        DestroyWindow(g_view);
        StopLibraryOnThisThread();
    }
    void SetUp() override {
        ASSERT_EQ(EXPECTED_CODE_PAGE, GetACP()) << "the code page this program is tested under";
        strcpy(g_shared.configPath, g_config);
        for (const char* section : {"exe", "class", "mode", "key", "allkey"})
            WritePrivateProfileStringA(section, 0, 0, g_config);
        WritePrivateProfileStringA("mode", "InWindow", "1", g_config);
        LoadSettings();
    }
};

// --- The settings dialog --------------------------------------------------

std::vector<std::wstring> g_texts;
std::vector<std::wstring> g_withoutJapaneseFont;
std::wstring g_lineCount;

TEST_F(CodePage, TheSettingsDialogShowsItsJapaneseAndTheNames) {
    g_crossBitness->inWindow = 1;
    ASSERT_TRUE(OpenSettings([](HWND dialog) {
        g_texts = ControlTexts(dialog);
        g_withoutJapaneseFont = ControlsWithoutJapaneseFont(dialog);
        Click(dialog, IDCANCEL);
    }));
    EXPECT_EQ(std::vector<std::wstring>{}, g_withoutJapaneseFont);
    const std::vector<std::wstring> expected = {
        L"ウィンドウ情報",
        L"クラス名=",
        Expected().className,
        L"スクロールさせる行数:",
        L"",
        L"スクロール行数変更",
        L"　このクラス名を持つウィンドウでスクロールする行数を変更したいときは数字を入力して"
        L"「スクロール行数変更」ボタンを押してください。（除外したいときは 0 を入力、標準の動作に"
        L"戻したいときは、数字を削除）\nこのクラス名を持つすべてのウィンドウに適用されます。",
        L"アプリケーション情報 ",
        L"Exe名=",
        Expected().module,
        L"除外する",
        kExcludeNote,
        L"キー設定(&K)...",
        L"この設定は全アプリケーションに適用されます ",
        L"ﾏｳｽｶｰｿﾙ が ｱｸﾃｨﾌﾞｳｨﾝﾄﾞｳ外にあるときも有効にする",
        L"キー設定(&L)...",
        L"オートスクロール、パンを使用する",
        L"パン開始位置を表示しない",
        L"閉じる",
        L"ヘルプ(&H)",
    };
    ASSERT_EQ(expected.size(), g_texts.size());
    for (size_t i = 0; i < expected.size(); ++i) EXPECT_EQ(expected[i], g_texts[i]) << i;

    g_crossBitness->inWindow = 0;
    ASSERT_TRUE(OpenSettings([](HWND dialog) {
        g_texts = {ItemText(dialog, 1007)};
        Click(dialog, IDCANCEL);
    }));
    EXPECT_EQ(L"ﾏｳｽｶｰｿﾙ が ｱｸﾃｨﾌﾞｳｨﾝﾄﾞｳ内にあるときのみ有効にする", g_texts.at(0));
}

// The tray's settings window, as the host opens it, with a class rule of
// the name outside ASCII in its list.
void ReadSettingsWindow(void*) {
    HWND window = WaitForDialog(L"ヴェラロールの設定");
    if (!window) return;
    g_texts = ControlTexts(window);
    g_withoutJapaneseFont = ControlsWithoutJapaneseFont(window);
    wchar_t row[256] = L"";
    SendDlgItemMessageW(window, 1720, LB_GETTEXT, 0, (LPARAM)row);
    g_lineCount = row;
    Click(window, IDCANCEL);
}

TEST_F(CodePage, TheSettingsWindowShowsItsJapaneseAndTheNames) {
    WritePrivateProfileStringA("class", Expected().classBytes, "4", g_config);
    LoadSettings();
    DialogDriver driver;
    StartDriver(&driver, ReadSettingsWindow, 0);
    EXPECT_EQ(1, OpenSettingsWindow(g_view));
    JoinDriver(&driver);
    EXPECT_EQ(std::vector<std::wstring>{}, g_withoutJapaneseFont);
    for (const wchar_t* text :
         {L"すべてのプログラムに効く設定", L"マウスカーソルがウィンドウ内にあるときだけスクロールする",
          L"オートスクロールを使う（ホイールボタンを押して動かす）", L"除外したプログラム",
          L"クラスごとの行数", L"キーの割り当て", L"全ウィンドウのキー設定(&A)...", L"閉じる"}) {
        EXPECT_NE(g_texts.end(), std::find(g_texts.begin(), g_texts.end(), std::wstring(text)))
            << "a text of the window missing";
    }
    EXPECT_EQ(std::wstring(Expected().className) + L"\t4", g_lineCount);
}

TEST_F(CodePage, TheClassNameShownIsTheKeyItsLineCountIsWrittenUnder) {
    ASSERT_TRUE(OpenSettings([](HWND dialog) {
        TypeInto(dialog, 1004, "4");
        Click(dialog, 1003);
    }));
    EXPECT_NE(std::string::npos, FileBytes().find(std::string(Expected().classBytes) + "=4"))
        << "the class's key, in the code page's bytes";
    ClassRule rule;
    FindClassRule(Expected().classBytes, &rule);
    EXPECT_EQ(4, rule.lineCount) << "the rule applies to the class as the hook reads it";

    ASSERT_TRUE(OpenSettings([](HWND dialog) {
        g_texts = {ItemText(dialog, 1000)};
        g_lineCount = ItemText(dialog, 1004);
        Click(dialog, IDCANCEL);
    }));
    EXPECT_EQ(Expected().className, g_texts.at(0));
    EXPECT_EQ(L"4", g_lineCount) << "read back under the name shown";
}

TEST_F(CodePage, TheProgramNameShownIsTheOneItIsExcludedAndRestoredUnder) {
    ASSERT_TRUE(OpenSettings([](HWND dialog) { Click(dialog, 1002); }));
    EXPECT_NE(std::string::npos, FileBytes().find(std::string(Expected().moduleBytes) + "="))
        << "the program's key, in the code page's bytes";
    EXPECT_EQ(1, IsModuleExcluded());

    ASSERT_TRUE(OpenSettings([](HWND dialog) {
        g_texts = {ItemText(dialog, 1001), ItemText(dialog, 1002), ItemText(dialog, 1005)};
        Click(dialog, 1002);
    }));
    EXPECT_EQ(Expected().module, g_texts.at(0));
    EXPECT_EQ(L"対象に戻す", g_texts.at(1));
    EXPECT_EQ(kExcludedNote, g_texts.at(2));
    EXPECT_EQ(0, IsModuleExcluded());
}

// A configuration file in a folder named outside ASCII that does not
// exist: it takes no writes, and the message names it as the code page
// spells it.
TEST_F(CodePage, AFailedWriteNamesTheFileInJapanese) {
    char folder[MAX_PATH];
    ProgramFolder(folder, sizeof folder);
    wchar_t wideFolder[MAX_PATH];
    MultiByteToWideChar(CP_ACP, 0, folder, -1, wideFolder, MAX_PATH);
    snprintf(g_shared.configPath, sizeof g_shared.configPath, "%s%s\\settings.ini", folder,
             Expected().classBytes);
    ASSERT_TRUE(OpenSettings([](HWND dialog) {
        PostClick(dialog, 1002);
        HWND box = WaitForDialog(kFailureCaption);
        if (!box) return;
        g_texts = {MessageText(box)};
        Click(box, IDOK);
        WaitUntilGone(box);
        Click(dialog, IDCANCEL);
    }));
    strcpy(g_shared.configPath, g_config);
    EXPECT_EQ(std::wstring(L"設定ファイル ") + wideFolder + Expected().className +
                  L"\\settings.ini に書き込めませんでした。\n設定は保存されていません。",
              g_texts.at(0));
}

// --- The key settings dialog ----------------------------------------------

const wchar_t* const kRowLabels[12] = {
    L"上回転",       L"下回転",         L"Shift + 上回転", L"Shift + 下回転",
    L"Ctrl + 上回転", L"Ctrl + 下回転",   L"Alt + 上回転",   L"Alt + 下回転",
    L"ホイールクリック", L"Shift+クリック", L"Ctrl+クリック",  L"Alt+クリック",
};

struct KeysSeen {
    std::vector<std::wstring> texts;
    std::vector<std::wstring> withoutJapaneseFont;
    std::wstring firstItem;
    int arrowsOffered;
    int shiftChecked;
};
KeysSeen g_keys;

// Opens the key settings dialog with button and reads it; with bind, row 0
// gets Shift + Down and OK, else Cancel.
void DriveKeySettings(HWND dialog, int button, int bind) {
    PostClick(dialog, button);
    HWND keyset = WaitForDialog(kKeySettingsCaption);
    if (!keyset) return;
    g_keys.texts = ControlTexts(keyset);
    g_keys.withoutJapaneseFont = ControlsWithoutJapaneseFont(keyset);
    HWND combo = GetDlgItem(keyset, 1503);
    wchar_t item[64] = L"";
    SendMessageW(combo, CB_GETLBTEXT, 0, (LPARAM)item);
    g_keys.firstItem = item;
    g_keys.arrowsOffered = 1;
    for (const wchar_t* arrow : {L"←", L"↑", L"→", L"↓"})
        if (SendMessageW(combo, CB_FINDSTRINGEXACT, (WPARAM)-1, (LPARAM)arrow) < 0)
            g_keys.arrowsOffered = 0;
    g_keys.shiftChecked = IsDlgButtonChecked(keyset, 1500) == BST_CHECKED;
    if (bind) {
        Click(keyset, 1500);
        LRESULT down = SendMessageW(combo, CB_FINDSTRINGEXACT, (WPARAM)-1, (LPARAM)L"↓");
        SendMessageW(combo, CB_SETCURSEL, down, 0);
    }
    Click(keyset, bind ? IDOK : IDCANCEL);
    WaitUntilGone(keyset);
    Click(dialog, IDCANCEL);
}

std::vector<std::wstring> KeySettingsTexts(const std::wstring& scope, const wchar_t* firstKey) {
    std::vector<std::wstring> texts = {scope};
    for (int row = 0; row < 12; ++row) {
        texts.insert(texts.end(), {kRowLabels[row], L"Shift", L"Ctrl", L"Alt"});
        texts.push_back(row == 0 ? firstKey : L"なし");
    }
    texts.insert(texts.end(), {L"ＯＫ", L"ｷｬﾝｾﾙ"});
    return texts;
}

void ExpectTexts(const std::vector<std::wstring>& expected, const std::vector<std::wstring>& seen) {
    ASSERT_EQ(expected.size(), seen.size());
    for (size_t i = 0; i < expected.size(); ++i) EXPECT_EQ(expected[i], seen[i]) << i;
}

TEST_F(CodePage, KeySettingsForAllProgramsShowTheirJapanese) {
    g_keys = KeysSeen{};
    ASSERT_TRUE(OpenSettings([](HWND dialog) { DriveKeySettings(dialog, 1014, 0); }));
    ExpectTexts(KeySettingsTexts(L"この設定は全ウィンドウに対して適用されます", L"なし"),
                g_keys.texts);
    EXPECT_EQ(std::vector<std::wstring>{}, g_keys.withoutJapaneseFont);
    EXPECT_EQ(L"なし", g_keys.firstItem);
    EXPECT_TRUE(g_keys.arrowsOffered);
}

TEST_F(CodePage, KeySettingsForTheProgramNameItAndBindUnderTheNamesShown) {
    g_keys = KeysSeen{};
    ASSERT_TRUE(OpenSettings([](HWND dialog) { DriveKeySettings(dialog, 1009, 1); }));
    const std::wstring scope = std::wstring(L"この設定は Exe名 = ") + Expected().module +
                               L" , クラス名 = " + Expected().className +
                               L" のウィンドウに対して適用されます";
    ExpectTexts(KeySettingsTexts(scope, L"なし"), g_keys.texts);
    const std::string key =
        std::string(Expected().moduleBytes) + "_" + Expected().classBytes + "_NOUP=128";
    EXPECT_NE(std::string::npos, FileBytes().find(key)) << "the key, in the code page's bytes";
    LoadAppKeyBindings(Expected().classBytes);
    EXPECT_EQ(0x128, g_appKeys.bindings[kEventNoUp]) << "the binding of the class the hook reads";

    g_keys = KeysSeen{};
    ASSERT_TRUE(OpenSettings([](HWND dialog) { DriveKeySettings(dialog, 1009, 0); }));
    ExpectTexts(KeySettingsTexts(scope, L"↓"), g_keys.texts);
    EXPECT_TRUE(g_keys.shiftChecked) << "read back under the names shown";
}

}  // namespace
