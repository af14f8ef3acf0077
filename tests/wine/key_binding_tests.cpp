// Key bindings read from a real configuration file, and the keystrokes they
// synthesise through the system input stream, recorded at the focus window
// and compared with tables. The modifier auto-repeat filter gets MSG records
// with chosen time stamps.
#include <gtest/gtest.h>
#include <stdio.h>
#include <string.h>
#include <windows.h>

#include <string>

#include "autoscroll/autoscroll_session.h"
#include "config/module_name.h"
#include "config/settings_loader.h"
#include "core/cross_bitness_mapping.h"
#include "core/module_state.h"
#include "core/shared_settings.h"
#include "keys/key_bindings.h"
#include "keys/keystroke_synthesis.h"
#include "keys/modifier_repeat_filter.h"
#include "library_image.h"
#include "message_log.h"
#include "started_program.h"

namespace {

const char kWindowClass[] = "KeyTestWindow";
char g_configPath[MAX_PATH];
char g_moduleName[MAX_PATH];

// The key message bits that tell which key and how: scan code, extended
// key, key up.
const LPARAM kKeyBits = 0x81FF0000;

LRESULT CALLBACK KeyWindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_KEYDOWN:
    case WM_KEYUP:
    case WM_SYSKEYDOWN:
    case WM_SYSKEYUP:
        LogMessage(hwnd, message, wParam, lParam & kKeyBits);
        return 0;  // no menu mode from Alt
    }
    return DefWindowProcA(hwnd, message, wParam, lParam);
}

void WriteAppBinding(const char* className, const char* event, const char* value) {
    std::string key = std::string(g_moduleName) + "_" + className + "_" + event;
    WritePrivateProfileStringA("key", key.c_str(), value, g_configPath);
}

void WriteGlobalBinding(const char* event, const char* value) {
    WritePrivateProfileStringA("allkey", event, value, g_configPath);
}

// A key as a user (or the test) types it.
void TypeKey(BYTE vk, DWORD flags) {
    keybd_event(vk, (BYTE)MapVirtualKeyA(vk, 0), flags, 0);
}

// The row for a key message of vk, sent as sentVk with its own scan code.
ExpectedMessage Key(UINT message, WPARAM vk, UINT sentVk, bool extended) {
    bool up = message == WM_KEYUP || message == WM_SYSKEYUP;
    LPARAM bits = (LPARAM)(MapVirtualKeyA(sentVk, 0) << 16) | (extended ? 0x01000000 : 0) |
                  (up ? (LPARAM)0x80000000 : 0);
    return ExpectedMessage{message, kMatchWParam | kMatchLParam, vk, bits, 0};
}
ExpectedMessage Down(WPARAM vk) { return Key(WM_KEYDOWN, vk, (UINT)vk, false); }
ExpectedMessage Up(WPARAM vk) { return Key(WM_KEYUP, vk, (UINT)vk, false); }
const ExpectedMessage kEnd = {0, 0, 0, 0, 0};
const ExpectedMessage kNothing[] = {kEnd};

int IsDown(int vk) {
    return (GetAsyncKeyState(vk) & 0x8000) != 0;
}

class KeyBindings : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        AttachProcess(GetModuleHandleA(0));
        ProgramFolder(g_configPath, sizeof g_configPath);
        strcat(g_configPath, "key_bindings.ini");
        GetModuleName(g_moduleName);
        WNDCLASSA wc = {};
        wc.lpfnWndProc = KeyWindowProc;
        wc.hInstance = GetModuleHandleA(0);
        wc.lpszClassName = kWindowClass;
        RegisterClassA(&wc);
        window_ = CreateWindowA(kWindowClass, "keys", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 100, 100,
                                300, 200, 0, 0, 0, 0);
        SetForegroundWindow(window_);
        SetFocus(window_);
        PumpMessages();
    }
    static void TearDownTestSuite() { DestroyWindow(window_); }

    void SetUp() override {
        strcpy(g_shared.configPath, g_configPath);
        WritePrivateProfileStringA("key", 0, 0, g_configPath);
        WritePrivateProfileStringA("allkey", 0, 0, g_configPath);
        g_shared.isNT = 1;
        g_appKeys.valid = 0;
        g_appMiddleClickKeys.generation = kNeverRead;
        g_shared.globalKeysGeneration = kNeverRead;
        // Nothing published: the bindings come from the file as written.
        g_shared.loadedSettingsGeneration = kNeverRead;
        g_synthesis = SynthesisState{};
        ASSERT_EQ(window_, GetFocus());
        PumpMessages();
        ClearMessageLog();
    }
    void TearDown() override {
        PumpMessages();
        ClearMessageLog();
    }

    // The call a wheel notch makes, with the modifiers as the caller read them.
    static int Send(int event, int shift = 0, int ctrl = 0, int alt = 0, int leftShift = 0,
                    int leftCtrl = 0, int leftAlt = 0) {
        return SendBoundKeystroke(event, shift, ctrl, alt, leftShift, leftCtrl, leftAlt,
                                  kWindowClass);
    }

    static HWND window_;
};
HWND KeyBindings::window_ = 0;

TEST_F(KeyBindings, SendsTheApplicationBindingAsPlainKeys) {
    WriteAppBinding(kWindowClass, "NOUP", "26");
    WriteGlobalBinding("NOUP", "41");
    EXPECT_EQ(1, Send(kEventNoUp));
    PumpMessages();
    const ExpectedMessage sent[] = {Down(VK_UP), Up(VK_UP), kEnd};
    EXPECT_MESSAGES(sent, "NOUP=26");
    EXPECT_EQ(0, g_synthesis.guard);
}

struct HeldModifierCase {
    const char* binding;
    int shift, ctrl;  // held with the left-hand key
    int lacksShift, lacksCtrl, lacksAlt;
};

TEST_F(KeyBindings, SendsTheBindingBetweenReleasingAndRepressingHeldModifiers) {
    const HeldModifierCase cases[] = {
        {"222", 1, 0, 1, 0, 1},  // Ctrl + Page Down with left Shift held
        {"326", 0, 0, 0, 0, 1},
        {"41", 1, 1, 1, 1, 1},
        {"222", 0, 1, 1, 0, 1},  // the held modifier is the binding's own
    };
    const ExpectedMessage ctrlPageDownShiftHeld[] = {
        Up(VK_SHIFT), Down(VK_CONTROL), Down(VK_NEXT), Up(VK_NEXT), Up(VK_CONTROL), Down(VK_SHIFT),
        kEnd,
    };
    const ExpectedMessage shiftCtrlUp[] = {
        Down(VK_SHIFT), Down(VK_CONTROL), Down(VK_UP), Up(VK_UP), Up(VK_SHIFT), Up(VK_CONTROL),
        kEnd,
    };
    const ExpectedMessage aShiftCtrlHeld[] = {
        Up(VK_SHIFT), Up(VK_CONTROL), Down('A'), Up('A'), Down(VK_SHIFT), Down(VK_CONTROL), kEnd,
    };
    const ExpectedMessage ctrlPageDownCtrlHeld[] = {
        Up(VK_CONTROL), Down(VK_CONTROL), Down(VK_NEXT), Up(VK_NEXT), Up(VK_CONTROL),
        Down(VK_CONTROL), kEnd,
    };
    const ExpectedMessage* const expected[] = {ctrlPageDownShiftHeld, shiftCtrlUp, aShiftCtrlHeld,
                                               ctrlPageDownCtrlHeld};
    for (size_t i = 0; i < sizeof cases / sizeof cases[0]; ++i) {
        const HeldModifierCase& c = cases[i];
        SetUp();
        WriteAppBinding(kWindowClass, "NOUP", c.binding);
        if (c.shift) TypeKey(VK_LSHIFT, 0);
        if (c.ctrl) TypeKey(VK_LCONTROL, 0);
        PumpMessages();
        ClearMessageLog();
        EXPECT_EQ(1, Send(kEventNoUp, c.shift, c.ctrl, 0, c.shift, c.ctrl, 0));
        PumpMessages();
        std::string context = std::string("binding ") + c.binding + (c.shift ? ", Shift held" : "") +
                              (c.ctrl ? ", Ctrl held" : "");
        EXPECT_MESSAGES(expected[i], context.c_str());
        EXPECT_EQ(c.lacksShift, g_synthesis.lacksShift) << context;
        EXPECT_EQ(c.lacksCtrl, g_synthesis.lacksCtrl) << context;
        EXPECT_EQ(c.lacksAlt, g_synthesis.lacksAlt) << context;
        EXPECT_EQ(c.shift, IsDown(VK_LSHIFT)) << context;
        EXPECT_EQ(c.ctrl, IsDown(VK_LCONTROL)) << context;
        if (c.shift) TypeKey(VK_LSHIFT, KEYEVENTF_KEYUP);
        if (c.ctrl) TypeKey(VK_LCONTROL, KEYEVENTF_KEYUP);
        TearDown();
    }
}

TEST_F(KeyBindings, FallsBackToTheGlobalBindingWhenTheApplicationOneHasNoKey) {
    const char* const appValues[] = {0, "0", "300", "", "zz"};
    for (const char* appValue : appValues) {
        SetUp();
        if (appValue) WriteAppBinding(kWindowClass, "NODOWN", appValue);
        WriteGlobalBinding("NODOWN", "41");
        EXPECT_EQ(1, Send(kEventNoDown));
        PumpMessages();
        // 0x300 carries Ctrl and Alt but no key: nothing of it is sent.
        const ExpectedMessage sent[] = {Down('A'), Up('A'), kEnd};
        EXPECT_MESSAGES(sent, appValue ? appValue : "absent");
    }
}

TEST_F(KeyBindings, WithoutABindingInEitherTableSendsNothingAndClearsTheLacksFlags) {
    WriteAppBinding(kWindowClass, "CTRLUP", "300");
    WriteGlobalBinding("CTRLUP", "200");
    WriteGlobalBinding("CTRLDOWN", "26");
    g_synthesis.lacksShift = g_synthesis.lacksCtrl = g_synthesis.lacksAlt = 1;
    EXPECT_EQ(0, Send(kEventCtrlUp, 0, 1, 0, 0, 1, 0));
    PumpMessages();
    EXPECT_MESSAGES(kNothing, "no key in CTRLUP");
    EXPECT_EQ(0, g_synthesis.lacksShift);
    EXPECT_EQ(0, g_synthesis.lacksCtrl);
    EXPECT_EQ(0, g_synthesis.lacksAlt);
}

TEST_F(KeyBindings, AKeyWaitingInTheQueueIsHandledWithNothingSent) {
    WriteAppBinding(kWindowClass, "NOUP", "26");
    const int events[] = {kEventNoUp, kEventNoDown};  // bound, unbound
    for (int event : events) {
        g_synthesis.lacksShift = 1;
        g_synthesis.lacksCtrl = 0;
        g_synthesis.lacksAlt = 1;
        TypeKey('B', 0);
        ASSERT_TRUE(GetQueueStatus(QS_KEY) & 0x10000);
        EXPECT_EQ(1, Send(event)) << kBindingEventNames[event];
        EXPECT_EQ(1, g_synthesis.lacksShift);
        EXPECT_EQ(0, g_synthesis.lacksCtrl);
        EXPECT_EQ(1, g_synthesis.lacksAlt);
        TypeKey('B', KEYEVENTF_KEYUP);
        PumpMessages();
        const ExpectedMessage typed[] = {Down('B'), Up('B'), kEnd};
        EXPECT_MESSAGES(typed, kBindingEventNames[event]);
    }
}

// Only a middle-click binding in this program's [key] bindings, for any
// class, or in [allkey] makes a middle press read its window and keys.
TEST_F(KeyBindings, AMiddleClickBindingAnywhereIsWhatAMiddlePressLooksFor) {
    const struct {
        const char* app;     // this program's event for another class, or none
        const char* other;   // another program's event, or none
        const char* global;  // an [allkey] event, or none
        const char* value;
        int any;
    } cases[] = {
        {0, 0, 0, "26", 0},
        {0, 0, "NOUP", "26", 0},
        {0, 0, "MCLICK", "26", 1},
        {0, 0, "ALTMCLICK", "426", 1},
        {0, 0, "MCLICK", "400", 0},  // no key in the global binding
        {"SHIFTMCLICK", 0, 0, "126", 1},
        {"CTRLMCLICK", 0, 0, "0", 1},  // a key of this program counts as it stands
        {"NODOWN", 0, 0, "26", 0},
        {0, "MCLICK", 0, "26", 0},
    };
    for (const auto& c : cases) {
        WritePrivateProfileStringA("key", 0, 0, g_configPath);
        WritePrivateProfileStringA("allkey", 0, 0, g_configPath);
        if (c.app) WriteAppBinding("SomeOtherClass", c.app, c.value);
        if (c.other) {
            std::string key = std::string("JIRO.EXE_") + kWindowClass + "_" + c.other;
            WritePrivateProfileStringA("key", key.c_str(), c.value, g_configPath);
        }
        if (c.global) WriteGlobalBinding(c.global, c.value);
        AdvanceSettingsGeneration();
        EXPECT_EQ(c.any, AnyMiddleClickBinding())
            << (c.app ? c.app : "") << (c.other ? c.other : "") << (c.global ? c.global : "");
    }
    // Read once under a generation: a binding written without a save waits
    // for the next one.
    WritePrivateProfileStringA("key", 0, 0, g_configPath);
    WritePrivateProfileStringA("allkey", 0, 0, g_configPath);
    AdvanceSettingsGeneration();
    EXPECT_EQ(0, AnyMiddleClickBinding());
    WriteAppBinding(kWindowClass, "MCLICK", "26");
    EXPECT_EQ(0, AnyMiddleClickBinding());
    AdvanceSettingsGeneration();
    EXPECT_EQ(1, AnyMiddleClickBinding());
}

// Without a middle-click binding a press passes untouched, unless keys
// still wait in the queue, which swallow it as they swallow a bound one.
TEST_F(KeyBindings, AMiddlePressWithoutABindingPassesUnlessKeysAreWaiting) {
    AdvanceSettingsGeneration();
    ASSERT_EQ(0, AnyMiddleClickBinding());
    MSG press = {window_, WM_MBUTTONDOWN, MK_MBUTTON, MAKELPARAM(10, 10), 0, {0, 0}};
    EXPECT_EQ(0, TryMiddleClickBinding(&press));
    EXPECT_EQ((UINT)WM_MBUTTONDOWN, press.message);
    TypeKey('B', 0);
    ASSERT_TRUE(GetQueueStatus(QS_KEY) & 0x10000);
    EXPECT_EQ(1, TryMiddleClickBinding(&press));
    EXPECT_EQ(g_noopMessage, press.message);
    TypeKey('B', KEYEVENTF_KEYUP);
    PumpMessages();
    const ExpectedMessage typed[] = {Down('B'), Up('B'), kEnd};
    EXPECT_MESSAGES(typed, "the keys waiting");

    // With a binding for this class the press sends it.
    WriteAppBinding(kWindowClass, "MCLICK", "26");
    AdvanceSettingsGeneration();
    press.message = WM_MBUTTONDOWN;
    EXPECT_EQ(1, TryMiddleClickBinding(&press));
    EXPECT_EQ(g_noopMessage, press.message);
    PumpMessages();
    const ExpectedMessage sent[] = {Down(VK_UP), Up(VK_UP), kEnd};
    EXPECT_MESSAGES(sent, "MCLICK bound");
}

TEST_F(KeyBindings, WhileTheGuardIsSetNothingIsSynthesised) {
    WriteAppBinding(kWindowClass, "NOUP", "26");
    g_synthesis.guard = 1;
    EXPECT_EQ(1, Send(kEventNoUp));
    PumpMessages();
    EXPECT_MESSAGES(kNothing, "guard set");
    EXPECT_EQ(1, g_synthesis.guard);
}

struct RightModifierCase {
    const char* event;
    int eventIndex;
    BYTE heldVk;   // the right-hand key the user holds
    BYTE leftVk;   // the left-hand key of the same modifier
    WPARAM vk;     // as key messages name it
    int isNT;
    UINT sentVk;   // sent as this key, with its scan code
    // The system reports right Shift by its scan code alone; right Ctrl and
    // Alt carry the extended-key bit.
    bool extended;
    UINT releaseMessage, pressMessage;
    bool leftDownAfter;  // the re-press went to the left-hand key
};

TEST_F(KeyBindings, ARightHandModifierHeldAloneIsReleasedAndPressedAsThatKeyOnNT) {
    const RightModifierCase cases[] = {
        {"SHIFTUP", kEventShiftUp, VK_RSHIFT, VK_LSHIFT, VK_SHIFT, 1, VK_RSHIFT, false, WM_KEYUP,
         WM_KEYDOWN, false},
        {"SHIFTUP", kEventShiftUp, VK_RSHIFT, VK_LSHIFT, VK_SHIFT, 0, VK_SHIFT, false, WM_KEYUP,
         WM_KEYDOWN, true},
        {"CTRLUP", kEventCtrlUp, VK_RCONTROL, VK_LCONTROL, VK_CONTROL, 1, VK_CONTROL, true,
         WM_KEYUP, WM_KEYDOWN, false},
        {"ALTUP", kEventAltUp, VK_RMENU, VK_LMENU, VK_MENU, 1, VK_MENU, true, WM_SYSKEYUP,
         WM_SYSKEYDOWN, false},
    };
    for (const RightModifierCase& c : cases) {
        SetUp();
        g_shared.isNT = c.isNT;
        WriteAppBinding(kWindowClass, c.event, "26");
        TypeKey(c.heldVk, KEYEVENTF_EXTENDEDKEY);
        PumpMessages();
        ClearMessageLog();
        int shift = c.vk == VK_SHIFT, ctrl = c.vk == VK_CONTROL, alt = c.vk == VK_MENU;
        EXPECT_EQ(1, Send(c.eventIndex, shift, ctrl, alt, 0, 0, 0));
        PumpMessages();
        const ExpectedMessage sent[] = {
            Key(c.releaseMessage, c.vk, c.sentVk, c.extended),
            Down(VK_UP),
            Up(VK_UP),
            Key(c.pressMessage, c.vk, c.sentVk, c.extended),
            kEnd,
        };
        std::string context = std::string(c.event) + (c.isNT ? " on NT" : " on Windows 95");
        EXPECT_MESSAGES(sent, context.c_str());
        EXPECT_TRUE(IsDown(c.heldVk)) << context;
        EXPECT_EQ(c.leftDownAfter, IsDown(c.leftVk)) << context;
        TypeKey(c.heldVk, KEYEVENTF_EXTENDEDKEY | KEYEVENTF_KEYUP);
        if (c.leftDownAfter) TypeKey(c.leftVk, KEYEVENTF_KEYUP);
        TearDown();
    }
}

TEST_F(KeyBindings, ReadsEveryEventOfTheApplicationAndTheGlobalTable) {
    for (int event = 0; event < kBindingEventCount; ++event) {
        char value[16];
        snprintf(value, sizeof value, "%x", 0x141 + event);
        WriteAppBinding(kWindowClass, kBindingEventNames[event], value);
        snprintf(value, sizeof value, "0x%X", 0x241 + event);
        WriteGlobalBinding(kBindingEventNames[event], value);
    }
    LoadAppKeyBindings(kWindowClass);
    LoadGlobalKeyBindings();
    for (int event = 0; event < kBindingEventCount; ++event) {
        EXPECT_EQ(0x141 + event, g_appKeys.bindings[event]) << kBindingEventNames[event];
        EXPECT_EQ(0x241 + event, g_shared.globalKeys[event]) << kBindingEventNames[event];
    }
    EXPECT_STREQ(kWindowClass, g_appKeys.className);
    EXPECT_EQ(1, g_appKeys.valid);
    EXPECT_EQ(CurrentSettingsGeneration(), g_shared.globalKeysGeneration);
}

TEST_F(KeyBindings, TheApplicationTableIsCachedPerClassIgnoringLetterCase) {
    WriteAppBinding("EditView", "NOUP", "26");
    WriteAppBinding("OtherView", "NOUP", "41");
    LoadAppKeyBindings("EditView");
    EXPECT_EQ(0x26, g_appKeys.bindings[kEventNoUp]);

    WriteAppBinding("EditView", "NOUP", "27");
    LoadAppKeyBindings("EDITVIEW");
    EXPECT_EQ(0x26, g_appKeys.bindings[kEventNoUp]) << "same class in other case: cached";
    LoadAppKeyBindings("OtherView");
    EXPECT_EQ(0x41, g_appKeys.bindings[kEventNoUp]) << "another class: read";
    LoadAppKeyBindings("editview");
    EXPECT_EQ(0x26, g_appKeys.bindings[kEventNoUp]) << "back again: met before, from memory";
    EXPECT_STREQ("editview", g_appKeys.className);

    g_appKeys.valid = 0;

    g_appMiddleClickKeys.generation = kNeverRead;
    WriteAppBinding("EditView", "NOUP", "28");
    LoadAppKeyBindings("editview");
    EXPECT_EQ(0x28, g_appKeys.bindings[kEventNoUp]) << "cache cleared: read";
}

TEST_F(KeyBindings, InvalidatedBindingsAreReadAgain) {
    WriteAppBinding(kWindowClass, "NOUP", "26");
    WriteGlobalBinding("NODOWN", "41");
    LoadAppKeyBindings(kWindowClass);
    LoadGlobalKeyBindings();
    WriteAppBinding(kWindowClass, "NOUP", "27");
    WriteGlobalBinding("NODOWN", "42");

    // Another process starts a configuration: the settings generation moves.
    AdvanceSettingsGeneration();
    LoadAppKeyBindings(kWindowClass);
    EXPECT_EQ(0x27, g_appKeys.bindings[kEventNoUp]) << "another generation: read";
    WriteAppBinding(kWindowClass, "NOUP", "28");
    LoadAppKeyBindings(kWindowClass);
    EXPECT_EQ(0x27, g_appKeys.bindings[kEventNoUp]) << "the same generation: cached";

    AnnounceSavedSettings();
    EXPECT_EQ(CurrentSettingsGeneration(), g_shared.globalKeysGeneration)
        << "the save reads [allkey] with the tables";
    EXPECT_EQ(0x42, g_shared.globalKeys[kEventNoDown]) << "saved here: [allkey] read";
    LoadAppKeyBindings(kWindowClass);
    EXPECT_EQ(0x28, g_appKeys.bindings[kEventNoUp]) << "saved here: read";
}

// What a save read goes to every program of the bitness from the shared
// segment: a program that meets a class after the save reads nothing, and
// sees the file as the save read it, not as written behind it since.
TEST_F(KeyBindings, AfterASaveBindingsComeFromWhatTheSaveRead) {
    WriteAppBinding(kWindowClass, "NOUP", "26");
    WriteAppBinding("OtherView", "NOUP", "41");
    AnnounceSavedSettings();
    WriteAppBinding(kWindowClass, "NOUP", "27");
    WriteAppBinding("OtherView", "NOUP", "45");
    g_appKeys.valid = 0;  // as in a program that has met no class yet
    g_appMiddleClickKeys.generation = kNeverRead;
    LoadAppKeyBindings(kWindowClass);
    EXPECT_EQ(0x26, g_appKeys.bindings[kEventNoUp]) << "as the save read it";
    LoadAppKeyBindings("OtherView");
    EXPECT_EQ(0x41, g_appKeys.bindings[kEventNoUp]) << "as the save read it";
    EXPECT_EQ(0, AnyMiddleClickBinding()) << "from the same copy";

    // A section longer than the shared copy holds is read from the file.
    std::string entries;
    for (int i = 0; i < 400; ++i)
        entries += "OTHERPROGRAM" + std::to_string(i) + ".EXE_SomeViewOfThatProgram_NOUP=26" + '\0';
    entries += std::string(g_moduleName) + "_" + kWindowClass + "_MCLICK=28" + '\0';
    ASSERT_GT(entries.size(), 16384u) << "longer than the shared copy";
    WritePrivateProfileSectionA("key", entries.c_str(), g_configPath);
    AnnounceSavedSettings();
    WriteAppBinding(kWindowClass, "NOUP", "29");
    LoadAppKeyBindings(kWindowClass);
    EXPECT_EQ(0x29, g_appKeys.bindings[kEventNoUp]) << "too long to share: the file's";
    EXPECT_EQ(1, AnyMiddleClickBinding()) << "too long to share: the file's";
}

TEST_F(KeyBindings, ClassesMetBeforeAreAnsweredWithoutReadingTheFile) {
    WriteAppBinding("EditView", "NOUP", "26");
    WriteAppBinding("OtherView", "NOUP", "41");
    WriteAppBinding("ThirdView", "NOUP", "42");
    LoadAppKeyBindings("EditView");
    LoadAppKeyBindings("OtherView");

    // Written behind the tables a moment ago, with a new write time and
    // size: a table that looked at the file would see 27 and 45. Only the
    // settings generation tells a cache that the file has changed.
    WriteAppBinding("EditView", "NOUP", "27");
    WriteAppBinding("OtherView", "NOUP", "45");
    LoadAppKeyBindings("EDITVIEW");
    EXPECT_EQ(0x26, g_appKeys.bindings[kEventNoUp]) << "met before: from memory";
    EXPECT_STREQ("EDITVIEW", g_appKeys.className);
    LoadAppKeyBindings("OtherView");
    EXPECT_EQ(0x41, g_appKeys.bindings[kEventNoUp]) << "met before: from memory";
    LoadAppKeyBindings("ThirdView");
    EXPECT_EQ(0x42, g_appKeys.bindings[kEventNoUp]) << "not met before: read";
    LoadAppKeyBindings("EditView");
    EXPECT_EQ(0x26, g_appKeys.bindings[kEventNoUp]) << "back again: still from memory";

    // A save in another process, or the host's reload after an edit by
    // hand: the settings generation moves, and every class is read again at
    // its next use.
    AdvanceSettingsGeneration();
    LoadAppKeyBindings("EditView");
    EXPECT_EQ(0x27, g_appKeys.bindings[kEventNoUp]) << "another generation: read";
    LoadAppKeyBindings("OtherView");
    EXPECT_EQ(0x45, g_appKeys.bindings[kEventNoUp]) << "another generation: read";
}

TEST_F(KeyBindings, LongClassNamesNeverShareBindings) {
    // The longest class name the system gives, and one that differs from it
    // only in its last character.
    std::string first(255, 'W'), second(255, 'W');
    second[254] = 'X';
    WriteAppBinding(first.c_str(), "NOUP", "26");
    WriteAppBinding(second.c_str(), "NOUP", "28");
    LoadAppKeyBindings(first.c_str());
    EXPECT_EQ(0x26, g_appKeys.bindings[kEventNoUp]);
    LoadAppKeyBindings(second.c_str());
    EXPECT_EQ(0x28, g_appKeys.bindings[kEventNoUp]);
    WriteAppBinding(second.c_str(), "NOUP", "29");
    LoadAppKeyBindings(second.c_str());
    EXPECT_EQ(0x28, g_appKeys.bindings[kEventNoUp]) << "a 255-character name is cached";

    // A name longer than the cache holds is never taken for its first 255
    // characters.
    std::string longer = first + std::string(45, 'Y');
    WriteAppBinding(longer.c_str(), "NOUP", "41");
    LoadAppKeyBindings(longer.c_str());
    EXPECT_EQ(0x41, g_appKeys.bindings[kEventNoUp]);
    LoadAppKeyBindings(first.c_str());
    EXPECT_EQ(0x26, g_appKeys.bindings[kEventNoUp]);
}

TEST_F(KeyBindings, AKeyNameTooLongForItsBufferIsNotLookedUp) {
    // Module name, class and "_NOUP" need more than 511 bytes; cut to 511
    // they would name another class's key.
    std::string className(511 - strlen(g_moduleName) - 1, 'L');
    className += "NOUP";
    std::string cut = std::string(g_moduleName) + "_" + className;
    cut.resize(511);
    WritePrivateProfileStringA("key", cut.c_str(), "26", g_configPath);
    LoadAppKeyBindings(className.c_str());
    EXPECT_EQ(0, g_appKeys.bindings[kEventNoUp]);
}

// A module name of 250 bytes with the longest class name, 255 bytes: the
// key of "NOUP" takes 511 bytes and fits the key name buffer with its NUL;
// the key of "NODOWN" takes 513 and is not looked up, neither whole nor cut
// to 511. This program runs again under such a name, in the root folder so
// that its path fits.
const char kLongModuleConfigVariable[] = "VELAROLL_TEST_LONG_MODULE_CONFIG";

std::string LongModuleName() {
    return std::string(246, 'K') + ".EXE";
}

TEST_F(KeyBindings, AModuleNameThatMakesTheKeyTooLongLooksNothingUp) {
    const std::string exe = "C:\\" + LongModuleName();
    char self[MAX_PATH];
    GetModuleFileNameA(0, self, sizeof self);
    ASSERT_TRUE(CopyFileA(self, exe.c_str(), FALSE)) << exe;
    const std::string className(255, 'W');
    const std::string prefix = LongModuleName() + "_" + className + "_";
    WritePrivateProfileStringA("key", (prefix + "NOUP").c_str(), "26", g_configPath);
    const std::string nodown = prefix + "NODOWN";
    WritePrivateProfileStringA("key", nodown.c_str(), "27", g_configPath);
    WritePrivateProfileStringA("key", nodown.substr(0, 511).c_str(), "28", g_configPath);

    SetEnvironmentVariableA(kLongModuleConfigVariable, g_configPath);
    std::string output;
    DWORD code = RunProgram(exe.c_str(),
                            "--gtest_also_run_disabled_tests --gtest_filter=LongModule.DISABLED_*",
                            std::string(g_configPath) + ".out", &output);
    SetEnvironmentVariableA(kLongModuleConfigVariable, 0);
    DeleteFileA(exe.c_str());
    EXPECT_EQ(0u, code) << "the long-named program says:\n" << output;
    EXPECT_NE(std::string::npos, output.find("[       OK ] LongModule.DISABLED_ReadsOnlyKeysThatFit"))
        << "the long-named program ran no test:\n" << output;
}

// Runs only as the long-named program of the test above.
TEST(LongModule, DISABLED_ReadsOnlyKeysThatFit) {
    char moduleName[MAX_PATH];
    GetModuleName(moduleName);
    ASSERT_EQ(LongModuleName(), moduleName);
    strcpy(g_shared.configPath, Variable(kLongModuleConfigVariable).c_str());
    g_shared.loadedSettingsGeneration = kNeverRead;
    LoadAppKeyBindings(std::string(255, 'W').c_str());
    EXPECT_EQ(0x26, g_appKeys.bindings[kEventNoUp]) << "a key of 511 bytes";
    EXPECT_EQ(0, g_appKeys.bindings[kEventNoDown]) << "a key of 513 bytes";
}

TEST_F(KeyBindings, TheGlobalTableIsReadOnlyUntilTheGenerationMoves) {
    WriteGlobalBinding("ALTMCLICK", "426");
    LoadGlobalKeyBindings();
    EXPECT_EQ(0x426, g_shared.globalKeys[kEventAltMClick]);
    WriteGlobalBinding("ALTMCLICK", "24");
    LoadGlobalKeyBindings();
    EXPECT_EQ(0x426, g_shared.globalKeys[kEventAltMClick]) << "read under this generation";
    LoadAppKeyBindings("AnyClass");
    EXPECT_EQ(0x426, g_shared.globalKeys[kEventAltMClick]) << "another class: not read";
    AdvanceSettingsGeneration();
    LoadGlobalKeyBindings();
    EXPECT_EQ(0x24, g_shared.globalKeys[kEventAltMClick]) << "another generation: read";
}

// The filter, fed MSG records as the hook would be.
struct FilterStep {
    UINT message;
    WPARAM vk;
    DWORD time;
    bool swallowed;
    DWORD startTickAfter;
};
struct FilterCase {
    const char* why;
    SynthesisState state;
    FilterStep steps[2];
    int stepCount;
};

TEST_F(KeyBindings, ModifierFilterSwallowsLackedModifiersWithinTheSynthesisWindow) {
    //                                   guard shift ctrl alt start keySent
    const SynthesisState lacksCtrl = {0, 0, 1, 0, 1000, 1010};
    const SynthesisState lacksAll = {0, 1, 1, 1, 1000, 1010};
    const SynthesisState wrapping = {0, 1, 1, 1, 0xFFFFFFF8u, 5};
    const FilterCase cases[] = {
        {"Ctrl at the start tick", lacksCtrl, {{WM_KEYDOWN, VK_CONTROL, 1000, true, 1000}}, 1},
        {"Ctrl at the key-sent tick", lacksCtrl, {{WM_KEYDOWN, VK_CONTROL, 1010, true, 1000}}, 1},
        {"Ctrl 1 ms late, then within",
         lacksCtrl,
         {{WM_KEYDOWN, VK_CONTROL, 1011, false, 0}, {WM_KEYDOWN, VK_CONTROL, 1005, false, 0}},
         2},
        {"Ctrl before the start tick", lacksCtrl, {{WM_KEYDOWN, VK_CONTROL, 999, false, 1000}}, 1},
        {"left Ctrl code", lacksCtrl, {{WM_KEYDOWN, VK_LCONTROL, 1005, false, 1000}}, 1},
        {"Shift carried", lacksCtrl, {{WM_KEYDOWN, VK_SHIFT, 1005, false, 1000}}, 1},
        {"Alt as WM_SYSKEYDOWN", lacksAll, {{WM_SYSKEYDOWN, VK_MENU, 1005, true, 1000}}, 1},
        {"Shift lacked", lacksAll, {{WM_KEYDOWN, VK_SHIFT, 1010, true, 1000}}, 1},
        {"any key late expires",
         lacksAll,
         {{WM_KEYDOWN, 'A', 1011, false, 0}, {WM_KEYDOWN, VK_SHIFT, 1010, false, 0}},
         2},
        {"window across the wrap",
         wrapping,
         {{WM_KEYDOWN, VK_CONTROL, 0xFFFFFFFFu, true, 0xFFFFFFF8u},
          {WM_SYSKEYDOWN, VK_MENU, 2, true, 0xFFFFFFF8u}},
         2},
        {"after the wrapped window",
         wrapping,
         {{WM_KEYDOWN, 'A', 6, false, 0}, {WM_KEYDOWN, VK_CONTROL, 3, false, 0}},
         2},
    };
    for (const FilterCase& c : cases) {
        g_synthesis = c.state;
        for (int i = 0; i < c.stepCount; ++i) {
            const FilterStep& step = c.steps[i];
            BYTE keys[256] = {};
            keys[step.vk] = 0x81;
            SetKeyboardState(keys);

            MSG msg = {};
            msg.hwnd = window_;
            msg.message = step.message;
            msg.wParam = step.vk;
            msg.lParam = 1;
            msg.time = step.time;
            ExpireModifierFilter(&msg);
            FilterModifierRepeat(&msg);

            GetKeyboardState(keys);
            EXPECT_EQ(step.swallowed ? g_noopMessage : step.message, msg.message)
                << c.why << ", step " << i;
            EXPECT_EQ(step.swallowed ? 0 : 0x81, keys[step.vk]) << c.why << ", step " << i;
            EXPECT_EQ(step.startTickAfter, g_synthesis.startTick) << c.why << ", step " << i;
            EXPECT_EQ((WPARAM)step.vk, msg.wParam);
            EXPECT_EQ(1, msg.lParam);
            EXPECT_EQ(step.time, msg.time);
        }
    }
    BYTE keys[256] = {};
    SetKeyboardState(keys);
}

}  // namespace
