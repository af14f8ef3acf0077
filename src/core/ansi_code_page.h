// The system's ANSI code page as the path and name walks see it, and the
// way from it to the UTF-16 the windows show.
#pragma once

// 1 when byte leads a double-byte character in the ANSI code page.
int IsAnsiLeadByte(unsigned char byte);

// text, in the ANSI code page, as UTF-16 into wide (size characters); empty
// when it does not fit. No character takes more UTF-16 units than bytes, so
// as many characters as text has bytes, with its NUL, always hold it.
void AnsiToWide(const char* text, wchar_t* wide, int size);
