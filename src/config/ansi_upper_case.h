// Upper-casing 8-bit text in a double-byte code page.
#pragma once
#include "core/path_split.h"

// Turns a to z into A to Z in place, leaving every double-byte character
// (a lead byte and the byte after it) and every other byte as it is.
void UpperCaseAnsi(char* text, LeadByteTest isLeadByte);
