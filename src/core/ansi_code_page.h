// The system's ANSI code page as the path and name walks see it, and the
// way from it to the UTF-16 the windows show.
#pragma once

// 1 when byte leads a double-byte character in the ANSI code page.
int IsAnsiLeadByte(unsigned char byte);

// text, in the ANSI code page, as UTF-16 into wide (size characters); empty
// when it does not fit. No character takes more UTF-16 units than bytes, so
// as many characters as text has bytes, with its NUL, always hold it.
void AnsiToWide(const char* text, wchar_t* wide, int size);

// The way back: wide, with its NUL, into text (size bytes) in the ANSI code
// page; 1 only when every character has its own place there (no best-fit
// stand-in, no default character) and it fits, so that no other name is
// written or opened in its place.
int WideToAnsiExactly(const wchar_t* wide, char* text, int size);
