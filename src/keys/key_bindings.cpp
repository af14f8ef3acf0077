#include "keys/key_bindings.h"

#include <string.h>
#include <windows.h>

#include "config/module_name.h"
#include "config/section_reading.h"
#include "config/settings_loader.h"
#include "core/ansi_code_page.h"
#include "core/cross_bitness_mapping.h"
#include "core/ascii_case.h"
#include "core/shared_settings.h"
#include "keys/binding_text.h"
#include "keys/keystroke_synthesis.h"

enum { kBindingTextSize = 128 };

AppKeyTable g_appKeys = {};
KnownKeyClasses g_knownKeyClasses = {};
AppMiddleClickKeys g_appMiddleClickKeys = {0, kNeverRead};

static int BindingKey(int binding) {
    return binding & 0xFF;
}

// The binding under keyName in section, read as the profile function
// would give its text into a buffer of kBindingTextSize bytes.
static int ReadBinding(const ProfileSection* section, const char* keyName) {
    char text[kBindingTextSize];
    FindSectionValue(section, keyName, IsAnsiLeadByte, text, sizeof text);
    return (int)ReadUnsignedHex(text);
}

// Empties the known classes unless they were read under generation.
static void CheckKnownKeyClasses(uint32_t generation) {
    KnownKeyClasses* known = &g_knownKeyClasses;
    if (!g_appKeys.valid || known->generation != generation) {
        known->count = 0;
        known->next = 0;
        known->generation = generation;
    }
}

static int FindKnownKeyClass(const char* className) {
    for (int i = 0; i < g_knownKeyClasses.count; ++i)
        if (EqualsIgnoringAsciiCase(g_knownKeyClasses.className[i], className)) return i;
    return -1;
}

static void RememberKeyClass(void) {
    KnownKeyClasses* known = &g_knownKeyClasses;
    int slot = known->next;
    memcpy(known->bindings[slot], g_appKeys.bindings, sizeof g_appKeys.bindings);
    memcpy(known->className[slot], g_appKeys.className, sizeof g_appKeys.className);
    if (known->count < kKnownKeyClasses) ++known->count;
    known->next = (slot + 1) % kKnownKeyClasses;
}

void LoadAppKeyBindings(const char* className) {
    // Taken before reading, so that a save while this reads makes the next
    // call read again.
    uint32_t generation = CurrentSettingsGeneration();
    if (g_appKeys.valid && g_appKeys.generation == generation &&
        EqualsIgnoringAsciiCase(g_appKeys.className, className)) {
        return;
    }
    CheckKnownKeyClasses(generation);
    size_t length = strlen(className);
    int fits = length < sizeof g_appKeys.className;
    int known = fits ? FindKnownKeyClass(className) : -1;
    if (known >= 0) {
        memcpy(g_appKeys.bindings, g_knownKeyClasses.bindings[known], sizeof g_appKeys.bindings);
    } else {
        char moduleName[kPathSize];
        GetModuleName(moduleName);
        ProfileSection section;
        ReadKeySection(generation, &section);
        for (int event = 0; event < kBindingEventCount; ++event) {
            char keyName[kKeyNameSize];
            g_appKeys.bindings[event] =
                FormatAppBindingKeyName(keyName, sizeof keyName, moduleName, className,
                                        kBindingEventNames[event])
                    ? ReadBinding(&section, keyName)
                    : 0;
        }
        FreeSection(&section);
    }
    g_appKeys.valid = fits;
    if (fits) memcpy(g_appKeys.className, className, length + 1);
    g_appKeys.generation = generation;
    if (fits && known < 0) RememberKeyClass();
}

void LoadGlobalKeyBindings(void) {
    uint32_t generation = CurrentSettingsGeneration();
    if (__atomic_load_n(&g_shared.globalKeysGeneration, __ATOMIC_ACQUIRE) == generation) return;
    StoreGlobalKeyBindings(generation);
}

void StoreGlobalKeyBindings(uint32_t generation) {
    int keys[kBindingEventCount];
    ProfileSection section;
    ReadSection("allkey", &section);
    for (int event = 0; event < kBindingEventCount; ++event)
        keys[event] = ReadBinding(&section, kBindingEventNames[event]);
    FreeSection(&section);
    memcpy(g_shared.globalKeys, keys, sizeof keys);
    __atomic_store_n(&g_shared.globalKeysGeneration, generation, __ATOMIC_RELEASE);
}

// The three modifiers in the order they are released and pressed.
enum { kModifierCount = 3 };
static const int kModifierKeys[kModifierCount] = {VK_SHIFT, VK_CONTROL, VK_MENU};
static const int kModifierBits[kModifierCount] = {kBindingShift, kBindingCtrl, kBindingAlt};

int KeystrokesWaiting(void) {
    return (GetQueueStatus(QS_KEY) & 0x10000) != 0;
}

int AnyMiddleClickBinding(void) {
    LoadGlobalKeyBindings();
    for (int event = kEventMClick; event <= kEventAltMClick; ++event)
        if (BindingKey(g_shared.globalKeys[event])) return 1;
    // Taken before reading, so that a save while this reads has it read again.
    uint32_t generation = CurrentSettingsGeneration();
    if (g_appMiddleClickKeys.generation != generation) {
        char moduleName[kPathSize];
        GetModuleName(moduleName);
        ProfileSection section;
        ReadKeySection(generation, &section);
        g_appMiddleClickKeys.any = HasMiddleClickKey(&section, moduleName);
        FreeSection(&section);
        g_appMiddleClickKeys.generation = generation;
    }
    return g_appMiddleClickKeys.any;
}

// The binding of event for className: this program's, else the global one;
// 0 for none.
static int FindBinding(int event, const char* className) {
    LoadAppKeyBindings(className);
    int binding = g_appKeys.bindings[event];
    if (BindingKey(binding)) return binding;
    LoadGlobalKeyBindings();
    binding = g_shared.globalKeys[event];
    return BindingKey(binding) ? binding : 0;
}

int IsGestureBound(int event, const char* className, int keystrokesWaiting) {
    return keystrokesWaiting || FindBinding(event, className) != 0;
}

int SendBoundKeystroke(int event, int shift, int ctrl, int alt, int leftShift, int leftCtrl,
                       int leftAlt, const char* className) {
    if (KeystrokesWaiting()) return 1;
    g_synthesis.lacksShift = 0;
    g_synthesis.lacksCtrl = 0;
    g_synthesis.lacksAlt = 0;

    int binding = FindBinding(event, className);
    if (!binding) return 0;
    if (g_synthesis.guard) return 1;
    g_synthesis.guard = 1;

    g_synthesis.startTick = GetTickCount();
    g_synthesis.lacksShift = (binding & kBindingShift) == 0;
    g_synthesis.lacksCtrl = (binding & kBindingCtrl) == 0;
    g_synthesis.lacksAlt = (binding & kBindingAlt) == 0;

    const int held[kModifierCount] = {shift, ctrl, alt};
    const int leftHeld[kModifierCount] = {leftShift, leftCtrl, leftAlt};
    for (int i = 0; i < kModifierCount; ++i)
        if (held[i]) ReleaseKey(kModifierKeys[i], leftHeld[i]);
    for (int i = 0; i < kModifierCount; ++i)
        if (binding & kModifierBits[i]) PressKey(kModifierKeys[i], 1);
    PressKey(BindingKey(binding), 1);
    ReleaseKey(BindingKey(binding), 1);
    g_synthesis.keySentTick = GetTickCount();
    Sleep(1);
    for (int i = 0; i < kModifierCount; ++i)
        if (binding & kModifierBits[i]) ReleaseKey(kModifierKeys[i], 1);
    for (int i = 0; i < kModifierCount; ++i)
        if (held[i]) PressKey(kModifierKeys[i], leftHeld[i]);

    g_synthesis.guard = 0;
    return 1;
}
