#include "config/settings_loader.h"

#include <string.h>
#include <windows.h>

#include "config/key_name_list.h"
#include "config/module_name.h"
#include "core/shared_settings.h"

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

int TakeReloadTurn(HANDLE* turn) {
    *turn = CreateMutexA(0, FALSE, kReloadMutexName);
    if (!*turn) return 0;
    DWORD waited = WaitForSingleObject(*turn, kReloadTurnWaitMilliseconds);
    // An abandoned mutex is owned all the same: its holder died.
    if (waited == WAIT_OBJECT_0 || waited == WAIT_ABANDONED) return 1;
    CloseHandle(*turn);
    *turn = 0;
    return 0;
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

    g_shared.inWindow = ReadMode("InWindow", 1) != 0 ? 1 : 0;
    g_shared.wheelDown = ReadMode("WheelDown", 1);
    g_shared.noWheelWindow = ReadMode("NoWheelWindow", 0);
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
