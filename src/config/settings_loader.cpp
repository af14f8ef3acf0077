#include "config/settings_loader.h"

#include <string.h>
#include <windows.h>

#include "config/key_name_list.h"
#include "config/module_name.h"
#include "config/section_reading.h"
#include "config/switch_policy.h"
#include "core/ansi_code_page.h"
#include "core/cross_bitness_mapping.h"
#include "core/settings_saved_event.h"
#include "core/shared_settings.h"
#include "keys/key_bindings.h"

int g_modeNT = 0;

enum { kClassKeyNamesSize = 8192 };

// One name for every process and every copy of the library.
static const char kReloadMutexName[] = "VELAROLL.DLL reload turn";
// A reload runs in a program's own thread (a dialog's save, a notch that
// follows a save), so it waits only briefly; a reload that does not get the
// turn leaves the generation unfollowed and the next notch reads the file.
enum { kReloadTurnWaitMilliseconds = 250 };
// A start runs in the host's own thread, which no user waits on: it waits
// for the longest reload another process may be in the middle of, so that
// a host is not turned away by a busy moment.
enum { kStartTurnWaitMilliseconds = 2000 };

static int TakeReloadTurnWithin(HANDLE* turn, DWORD milliseconds) {
    *turn = CreateMutexA(0, FALSE, kReloadMutexName);
    if (!*turn) {
        // The name is taken by an object that is no mutex: no turns can be
        // had, and reloads go on without them rather than never again. The
        // published copies still keep every reader whole.
        return GetLastError() == ERROR_INVALID_HANDLE;
    }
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

int TakeReloadTurnToStart(HANDLE* turn) {
    return TakeReloadTurnWithin(turn, kStartTurnWaitMilliseconds);
}

void EndReloadTurn(HANDLE turn) {
    if (!turn) return;
    ReleaseMutex(turn);
    CloseHandle(turn);
}

static void ReadAndPublishSettings(void) {
    ProfileSection section;
    ReadSection("exe", &section);
    char exeKeys[kExclusionListSize];
    size_t exeCount = ListSectionKeyNames(&section, exeKeys, sizeof exeKeys, IsAnsiLeadByte);
    FreeSection(&section);
    char exclusionList[kExclusionListSize];
    CopyWholeKeyNames(exeKeys, exeCount, exclusionList, sizeof exclusionList);

    ReadSection("class", &section);
    char classKeys[kClassKeyNamesSize];
    size_t classCount = ListSectionKeyNames(&section, classKeys, sizeof classKeys, IsAnsiLeadByte);
    ClassRule rules[kClassRuleCapacity];
    memset(rules, 0, sizeof rules);
    int count = 0;
    size_t offset = 0;
    while (count < kClassRuleLimit) {
        const char* key = NextWholeKeyName(classKeys, classCount, &offset);
        if (!key) break;
        int value = ReadSectionInt(&section, key, kDefaultLineCount, IsAnsiLeadByte);
        MakeClassRule(key, value, &rules[count++]);
    }
    FreeSection(&section);
    ReadSection("key", &section);
    PublishSettingsTables(&g_shared.tables, rules, exclusionList, &section);
    FreeSection(&section);

    ReadSection("mode", &section);
    // The switches an administrator forces win over the file's.
    SwitchPolicy policy;
    ReadSwitchPolicy(&policy);
    g_crossBitness->inWindow = PolicySwitchValue(
        &policy, kPolicyInWindow, ReadSectionInt(&section, "InWindow", 1, IsAnsiLeadByte) != 0 ? 1 : 0);
    g_crossBitness->wheelDown = PolicySwitchValue(
        &policy, kPolicyAutoscroll, ReadSectionInt(&section, "WheelDown", 1, IsAnsiLeadByte));
    g_crossBitness->noWheelWindow = ReadSectionInt(&section, "NoWheelWindow", 0, IsAnsiLeadByte);
    g_crossBitness->doubleScroll = PolicySwitchValue(
        &policy, kPolicyDoubleScroll,
        ReadSectionInt(&section, "DoubleScroll", 0, IsAnsiLeadByte) != 0 ? 1 : 0);
    g_modeNT = ReadSectionInt(&section, "NT", 0, IsAnsiLeadByte);
    FreeSection(&section);
}

// Reads the file in a turn already held. The generation is taken before the
// file is read and marked as read only once the tables are published: a save
// meanwhile moves it again and is read at the next notch, and a reader that
// sees the mark move sees the tables read under it.
static void ReloadInTurn(void) {
    uint32_t generation = CurrentSettingsGeneration();
    ReadAndPublishSettings();
    StoreGlobalKeyBindings(generation);
    __atomic_store_n(&g_shared.loadedSettingsGeneration, generation, __ATOMIC_RELEASE);
    ForgetExclusionVerdict();
}

static int ReloadWithin(DWORD milliseconds) {
    HANDLE turn;
    if (!TakeReloadTurnWithin(&turn, milliseconds)) return 0;
    ReloadInTurn();
    EndReloadTurn(turn);
    return 1;
}

int LoadSettings(void) {
    return ReloadWithin(kReloadTurnWaitMilliseconds);
}

// 1 when this bitness has read the file under the generation in force.
static int IsSavedSettingsRead(void) {
    return CurrentSettingsGeneration() ==
           __atomic_load_n(&g_shared.loadedSettingsGeneration, __ATOMIC_ACQUIRE);
}

void FollowSavedSettings(void) {
    if (IsSavedSettingsRead()) return;
    // Whoever has the turn is reading the file already; this call goes on
    // with the tables as they are rather than keep a program waiting.
    ReloadWithin(0);
}

int CatchUpWithSavedSettings(void) {
    return IsSavedSettingsRead() || LoadSettings();
}

// Wakes the hosts once this bitness has read the file: the host of this
// bitness then finds nothing to do, the other one reads it for its own.
static void WakeHostsToFollow(void) {
    static const char* const kEvents[] = {SETTINGS_SAVED_EVENT_32, SETTINGS_SAVED_EVENT_64};
    for (const char* name : kEvents) {
        HANDLE event = OpenEventA(EVENT_MODIFY_STATE, FALSE, name);
        if (!event) continue;
        SetEvent(event);
        CloseHandle(event);
    }
}

int AnnounceSavedSettings(void) {
    AdvanceSettingsGeneration();
    int loaded = LoadSettings();
    WakeHostsToFollow();
    return loaded;
}
