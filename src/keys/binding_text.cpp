#include "keys/binding_text.h"

#include <string.h>

#include "core/ascii_case.h"
#include "core/binding_event.h"
#include "core/whole_text.h"

static int IsSpace(char c) {
    return c == ' ' || (c >= '\t' && c <= '\r');
}

// The value of a hexadecimal digit, or -1.
static int HexDigitValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

void ReadHexText(const char* text, HexReading* reading) {
    reading->magnitude = 0;
    reading->negative = 0;
    reading->overflow = 0;
    const char* p = text;
    while (IsSpace(*p)) ++p;
    if (*p == '+' || *p == '-') reading->negative = *p++ == '-';
    if (p[0] == '0' && (p[1] == 'x' || p[1] == 'X') && HexDigitValue(p[2]) >= 0) p += 2;
    for (int digit; (digit = HexDigitValue(*p)) >= 0; ++p) {
        if (reading->magnitude > 0x0FFFFFFFu) reading->overflow = 1;
        reading->magnitude = (reading->magnitude << 4) | (uint32_t)digit;
    }
    if (reading->overflow) reading->magnitude = 0xFFFFFFFFu;
}

uint32_t ReadUnsignedHex(const char* text) {
    HexReading reading;
    ReadHexText(text, &reading);
    if (reading.overflow) return 0xFFFFFFFFu;
    return reading.negative ? 0u - reading.magnitude : reading.magnitude;
}

int32_t ReadSignedHex(const char* text) {
    HexReading reading;
    ReadHexText(text, &reading);
    if (reading.negative)
        return reading.magnitude >= 0x80000000u ? INT32_MIN : -(int32_t)reading.magnitude;
    return reading.magnitude > 0x7FFFFFFFu ? INT32_MAX : (int32_t)reading.magnitude;
}

int FormatAppBindingKeyName(char* keyName, size_t size, const char* moduleName,
                            const char* className, const char* eventName) {
    if (moduleName[0] == '\0') {
        if (size > 0) keyName[0] = '\0';
        return 0;
    }
    return JoinWholeText(keyName, size, {moduleName, "_", className, "_", eventName});
}

static const int kMiddleClickEvents[] = {kEventMClick, kEventShiftMClick, kEventCtrlMClick,
                                         kEventAltMClick};

// 1 when the entry's name (length bytes) ends in "_" and the event's name.
static int EndsWithEvent(const char* name, size_t length, const char* eventName) {
    size_t eventLength = strlen(eventName);
    if (length < eventLength + 1 || name[length - eventLength - 1] != '_') return 0;
    return EqualsPrefixIgnoringAsciiCase(name + length - eventLength, eventName, eventLength);
}

int HasMiddleClickKey(const ProfileSection* section, const char* moduleName) {
    size_t moduleLength = strlen(moduleName);
    size_t offset = 0, length;
    while (const char* entry = NextSectionEntry(section, &offset, &length)) {
        const char* equals = (const char*)memchr(entry, '=', length);
        // A bare name gives no binding.
        if (!equals) continue;
        size_t nameLength = (size_t)(equals - entry);
        if (nameLength <= moduleLength + 1 || entry[moduleLength] != '_' ||
            !EqualsPrefixIgnoringAsciiCase(entry, moduleName, moduleLength))
            continue;
        for (int event : kMiddleClickEvents)
            if (EndsWithEvent(entry, nameLength, kBindingEventNames[event])) return 1;
    }
    return 0;
}
