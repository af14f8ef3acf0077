// Key bindings as the configuration file holds them: hexadecimal text under
// a key name made of the module name, the window class name and the event.
#pragma once
#include <stddef.h>
#include <stdint.h>

#include "config/profile_section.h"

// What hexadecimal text says, before it is fitted into an integer type:
// leading white space is skipped, then an optional sign and an optional
// "0x" or "0X"; reading stops at the first byte that is not a hexadecimal
// digit. Text without digits reads as magnitude 0.
struct HexReading {
    uint32_t magnitude;  // 0xFFFFFFFF when overflow is set
    int negative;        // a '-' preceded the digits
    int overflow;        // the digits do not fit in 32 bits
};
void ReadHexText(const char* text, HexReading* reading);

// The text as an unsigned 32-bit number: too large gives 0xFFFFFFFF, a
// leading minus negates the value.
uint32_t ReadUnsignedHex(const char* text);

// The text as the key settings dialog reads it: a signed 32-bit number,
// too large clamped to 0x7FFFFFFF, too small to the most negative value.
int32_t ReadSignedHex(const char* text);

// The buffer of a [key] key name and its NUL.
enum { kKeyNameSize = 512 };

// Writes the [key] key name "module_class_event" into keyName (size bytes).
// Returns 0, with keyName empty, when the whole name does not fit: a cut
// name could be the key of another class. So does an empty moduleName (the
// program's path was too long to name it): "_class_event" is no program's.
int FormatAppBindingKeyName(char* keyName, size_t size, const char* moduleName,
                            const char* className, const char* eventName);

// 1 when section, the [key] section, holds a key of moduleName for some
// class and one of the middle-click events ("MCLICK" to "ALTMCLICK"): the
// form "module_class_event", module and event compared without the case of
// ASCII letters as the lookups compare them. The key counts whatever its
// value, so that a 0 means no middle press of this program can be bound.
int HasMiddleClickKey(const ProfileSection* section, const char* moduleName);
