// The key names of a section as GetPrivateProfileStringA gives them for a
// null key name: NUL-ended names one after another, count bytes as the call
// returns. When the names do not fit the buffer, the last one is cut and
// its NUL lies at count, with no second NUL after it; under code page 932
// the bytes just before that NUL may be ones the call never wrote, so the
// caller fills the buffer with a byte other than NUL beforehand. Only a name
// whose NUL lies within count is whole, and the list is read no further
// than count.
#pragma once
#include <stddef.h>

// The whole name that begins at *offset, with *offset moved past its NUL;
// 0 when no whole name is left there (the end of count, an empty name, or
// a name cut at count).
const char* NextWholeKeyName(const char* names, size_t count, size_t* offset);

// The whole names, each with its NUL, into list (size bytes), ended by an
// empty name; a name that would not fit before that end is left out with
// every name after it. The rest of list is zero.
void CopyWholeKeyNames(const char* names, size_t count, char* list, size_t size);
