#include "config/settings_loader.h"

#include <string.h>
#include <windows.h>

#include "config/key_name_list.h"
#include "config/module_name.h"
#include "core/cross_bitness_mapping.h"
#include "core/shared_settings.h"
#include "keys/key_bindings.h"

int g_modeNT = 0;

enum { kClassKeyNamesSize = 8192 };

static int ReadMode(const char* key, int defaultValue) {
    return (int)GetPrivateProfileIntA("mode", key, defaultValue, g_shared.configPath);
}

// The key names of section, count bytes of them (key_name_list.h). A name
// cut at the end of the buffer must keep its NUL at the count: under code
// page 932 the profile function may leave bytes before that NUL unwritten,
// and a NUL among them would make the cut name look whole. The buffer is
// therefore filled with a byte that is no NUL first.
static DWORD ReadKeyNames(const char* section, char* names, DWORD size) {
    memset(names, 0xFF, size);
    return GetPrivateProfileStringA(section, 0, "", names, size, g_shared.configPath);
}

// One name for every process and every copy of the library.
static const char kReloadMutexName[] = "VELAROLL.DLL reload turn";
enum { kReloadTurnWaitMilliseconds = 5000 };

static int TakeReloadTurnWithin(HANDLE* turn, DWORD milliseconds) {
    *turn = CreateMutexA(0, FALSE, kReloadMutexName);
    if (!*turn) return 0;
    DWORD waited = WaitForSingleObject(*turn, milliseconds);
    // An abandoned mutex is owned all the same: its holder died.
    if (waited == WAIT_OBJECT_0 || waited == WAIT_ABANDONED) return 1;
    CloseHandle(*turn);
    *turn = 0;
    return 0;
}

int TakeReloadTurn(HANDLE* turn) {
    return TakeReloadTurnWithin(turn, kReloadTurnWaitMilliseconds);
}

void EndReloadTurn(HANDLE turn) {
    ReleaseMutex(turn);
    CloseHandle(turn);
}

static void ReadAndPublishSettings(void) {
    char exeKeys[kExclusionListSize];
    DWORD exeCount = ReadKeyNames("exe", exeKeys, sizeof exeKeys);
    char exclusionList[kExclusionListSize];
    CopyWholeKeyNames(exeKeys, exeCount, exclusionList, sizeof exclusionList);

    char classKeys[kClassKeyNamesSize];
    DWORD classCount = ReadKeyNames("class", classKeys, sizeof classKeys);

    ClassRule rules[kClassRuleCapacity];
    memset(rules, 0, sizeof rules);
    int count = 0;
    size_t offset = 0;
    while (count < kClassRuleLimit) {
        const char* key = NextWholeKeyName(classKeys, classCount, &offset);
        if (!key) break;
        int value = (int)GetPrivateProfileIntA("class", key, kDefaultLineCount,
                                               g_shared.configPath);
        MakeClassRule(key, value, &rules[count++]);
    }
    PublishSettingsTables(&g_shared.tables, rules, exclusionList);

    g_crossBitness->inWindow = ReadMode("InWindow", 1) != 0 ? 1 : 0;
    g_crossBitness->wheelDown = ReadMode("WheelDown", 1);
    g_crossBitness->noWheelWindow = ReadMode("NoWheelWindow", 0);
    g_crossBitness->doubleScroll = ReadMode("DoubleScroll", 0) != 0 ? 1 : 0;
    g_modeNT = ReadMode("NT", 0);
}

int LoadSettings(void) {
    ForgetExclusionVerdict();
    HANDLE turn;
    if (!TakeReloadTurn(&turn)) return 1;
    ReadAndPublishSettings();
    EndReloadTurn(turn);
    return 1;
}

void FollowSavedSettings(void) {
    if (CurrentSettingsGeneration() == g_shared.loadedSettingsGeneration) return;
    // Whoever has the turn is reading the file already; this call goes on
    // with the tables as they are rather than keep a program waiting.
    HANDLE turn;
    if (!TakeReloadTurnWithin(&turn, 0)) return;
    uint32_t generation = CurrentSettingsGeneration();
    if (generation != g_shared.loadedSettingsGeneration) {
        // Noted before the file is read: a save after this point moves the
        // generation again and is read at the next call.
        g_shared.loadedSettingsGeneration = generation;
        InvalidateKeyBindings();
        LoadSettings();
    }
    EndReloadTurn(turn);
}

void AnnounceSavedSettings(void) {
    uint32_t generation = AdvanceSettingsGeneration();
    // This bitness has read its own save; it is current unless a save of
    // the other bitness came before this one unread.
    InterlockedCompareExchange((LONG volatile*)&g_shared.loadedSettingsGeneration,
                               (LONG)generation, (LONG)(generation - 1));
}
