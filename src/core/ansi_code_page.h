// The system's ANSI code page as the path and name walks see it.
#pragma once

// 1 when byte leads a double-byte character in the ANSI code page.
int IsAnsiLeadByte(unsigned char byte);
