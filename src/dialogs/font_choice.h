// Which fonts draw the dialogs' Japanese, decided from a font's character
// set (LOGFONT's lfCharSet).
#pragma once

// 1 when a font of charset has the Japanese glyphs: a Shift-JIS font
// (SHIFTJIS_CHARSET, 128), as the system font is where the system's own
// language is Japanese. Any other has none of them, as the system font of
// other languages, whatever the program's ANSI code page.
int FontShowsJapanese(int charset);
