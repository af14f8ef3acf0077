#include "dialogs/dialog_font.h"

#include "dialogs/font_choice.h"

static BOOL CALLBACK SetControlFont(HWND control, LPARAM font) {
    SendMessageW(control, WM_SETFONT, (WPARAM)font, FALSE);
    return TRUE;
}

HFONT GiveJapaneseFont(HWND dialog) {
    // A dialog without a font of its own answers 0: the system font.
    HFONT own = (HFONT)SendMessageW(dialog, WM_GETFONT, 0, 0);
    if (!own) own = (HFONT)GetStockObject(SYSTEM_FONT);
    LOGFONTW shown;
    if (!GetObjectW(own, sizeof shown, &shown) || FontShowsJapanese(shown.lfCharSet)) return 0;
    // The same height, so that the texts fit the template as they do in
    // the system font; the face is the one the system has for Japanese.
    shown.lfCharSet = SHIFTJIS_CHARSET;
    shown.lfWidth = 0;
    shown.lfFaceName[0] = L'\0';
    HFONT japanese = CreateFontIndirectW(&shown);
    if (japanese) EnumChildWindows(dialog, SetControlFont, (LPARAM)japanese);
    return japanese;
}
