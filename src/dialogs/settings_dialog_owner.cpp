#include "dialogs/settings_dialog_owner.h"

#include "core/cross_bitness_mapping.h"

// One name in the session's namespace for both libraries; the mark and the
// query go by one name too.
static const char kOwnerMutexName[] = "Local\\VELAROLL settings dialog";
static const char kDialogMark[] = "VELAROLL settings dialog";
// Long enough for a busy program to answer, short enough that a chord in a
// program whose dialog elsewhere has hung stalls it only briefly.
static const UINT kQueryMilliseconds = 250;

// The mutex this process holds while one of its threads shows the dialog,
// and that thread. A thread that holds a mutex takes it again at once, so
// the thread is what tells its own open dialog from a free one.
static HANDLE g_ownerMutex = 0;
static DWORD g_ownerThread = 0;
static UINT g_queryMessage = 0;

static LONG volatile* DialogOpenFlag(void) {
    return (LONG volatile*)&g_crossBitness->settingsDialogOpen;
}

static int TookMutex(HANDLE mutex) {
    DWORD woken = WaitForSingleObject(mutex, 0);
    return woken == WAIT_OBJECT_0 || woken == WAIT_ABANDONED;
}

int TakeSettingsDialogOwnership(void) {
    if (g_ownerThread) return 0;
    HANDLE mutex = CreateMutexA(0, FALSE, kOwnerMutexName);
    if (!mutex) return 0;
    if (!TookMutex(mutex)) {
        CloseHandle(mutex);
        return 0;
    }
    g_ownerMutex = mutex;
    g_ownerThread = GetCurrentThreadId();
    // A window stored by an owner that died names no dialog any more.
    SetOpenSettingsDialogWindow(0);
    InterlockedExchange(DialogOpenFlag(), 1);
    return 1;
}

void ReleaseSettingsDialogOwnership(void) {
    InterlockedExchange(DialogOpenFlag(), 0);
    HANDLE mutex = g_ownerMutex;
    g_ownerMutex = 0;
    g_ownerThread = 0;
    ReleaseMutex(mutex);
    CloseHandle(mutex);
}

int IsSettingsDialogOpen(void) {
    if (!*DialogOpenFlag()) return 0;
    if (g_ownerThread) return 1;
    // No mutex of that name: its last holder is gone, and with it the owner.
    // The flag is left alone, since only the mutex's holder may write it.
    HANDLE mutex = OpenMutexA(SYNCHRONIZE, FALSE, kOwnerMutexName);
    if (!mutex) return 0;
    int free = TookMutex(mutex);
    if (free) {
        // The owner died with its dialog open; cleared under the mutex, so
        // that the next look needs no system call.
        InterlockedExchange(DialogOpenFlag(), 0);
        ReleaseMutex(mutex);
    }
    CloseHandle(mutex);
    return !free;
}

static UINT QueryMessage(void) {
    if (!g_queryMessage) g_queryMessage = RegisterWindowMessageA(kDialogMark);
    return g_queryMessage;
}

int IsLibrarySettingsDialog(HWND window) {
    // The mark first, so that no window without it is sent anything.
    if (!window || !IsWindow(window) || !GetPropA(window, kDialogMark)) return 0;
    DWORD processId = 0;
    GetWindowThreadProcessId(window, &processId);
    UINT query = QueryMessage();
    DWORD_PTR answer = 0;
    if (!query || !processId ||
        !SendMessageTimeoutA(window, query, 0, 0, SMTO_ABORTIFHUNG | SMTO_BLOCK,
                             kQueryMilliseconds, &answer))
        return 0;
    return answer == processId;
}

void MarkSettingsDialog(HWND dialog) {
    QueryMessage();
    SetPropA(dialog, kDialogMark, (HANDLE)1);
}

void UnmarkSettingsDialog(HWND dialog) {
    RemovePropA(dialog, kDialogMark);
}

int AnswerSettingsDialogQuery(HWND dialog, UINT message) {
    if (!g_queryMessage || message != g_queryMessage) return 0;
    SetWindowLongPtrA(dialog, DWLP_MSGRESULT, (LONG_PTR)GetCurrentProcessId());
    return 1;
}

void BringOpenSettingsDialogForward(void) {
    HWND open = OpenSettingsDialogWindow();
    if (!IsLibrarySettingsDialog(open)) return;
    MessageBeep(0xFFFFFFFF);
    SetForegroundWindow(GetLastActivePopup(open));
}
