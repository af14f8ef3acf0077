// The [key] key name from module, class and event names of any length into
// a buffer of any size: whole or empty, never cut, never past the buffer.
//
// Input: the buffer size (10 bits), then the module, class and event names,
// each ended by a NUL.
#include <string.h>

#include <string>

#include "fuzz_input.h"
#include "keys/binding_text.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzInput in = {data, size};
    const size_t keyNameSize = TakeByte(&in) | (size_t)(TakeByte(&in) & 3) << 8;
    char moduleName[kPathPartSize], className[512], eventName[64];
    TakeText(&in, moduleName, sizeof moduleName);
    TakeText(&in, className, sizeof className);
    TakeText(&in, eventName, sizeof eventName);
    const std::string whole = std::string(moduleName) + "_" + className + "_" + eventName;

    // Exactly keyNameSize bytes, so that a write past them is caught.
    char* keyName = new char[keyNameSize];
    int result = FormatAppBindingKeyName(keyName, keyNameSize, moduleName, className, eventName);
    // No program has an empty module name: "_class_event" is refused too.
    const bool written = moduleName[0] != '\0' && whole.size() < keyNameSize;
    FUZZ_CHECK(result == (written ? 1 : 0), "a name of a program that fits is written");
    if (result) FUZZ_CHECK(whole == keyName, "the key name is module_class_event, whole");
    else FUZZ_CHECK(keyNameSize == 0 || keyName[0] == '\0', "a name not written is empty");
    delete[] keyName;
    return 0;
}
