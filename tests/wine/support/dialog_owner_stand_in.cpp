#include "dialog_owner_stand_in.h"

namespace {

struct Holding {
    HANDLE held;
    HANDLE letGo;
    int taken;
};

DWORD WINAPI HoldMutex(void* parameter) {
    Holding* holding = (Holding*)parameter;
    HANDLE mutex = CreateMutexA(0, FALSE, "Local\\VELAROLL settings dialog");
    int taken = mutex && WaitForSingleObject(mutex, 5000) == WAIT_OBJECT_0;
    HANDLE letGo = holding->letGo;
    holding->taken = taken;
    SetEvent(holding->held);
    if (!taken) return 1;
    WaitForSingleObject(letGo, INFINITE);
    ReleaseMutex(mutex);
    CloseHandle(mutex);
    return 0;
}

}  // namespace

int HoldDialogOpenElsewhere(DialogOwnerStandIn* owner, int32_t* flag) {
    owner->flag = flag;
    owner->letGo = CreateEventA(0, TRUE, FALSE, 0);
    Holding holding = {CreateEventA(0, TRUE, FALSE, 0), owner->letGo, 0};
    owner->thread = CreateThread(0, 0, HoldMutex, &holding, 0, 0);
    WaitForSingleObject(holding.held, 10000);
    CloseHandle(holding.held);
    if (!holding.taken) return 0;
    InterlockedExchange((LONG volatile*)flag, 1);
    return 1;
}

void LetDialogClose(DialogOwnerStandIn* owner) {
    InterlockedExchange((LONG volatile*)owner->flag, 0);
    SetEvent(owner->letGo);
    WaitForSingleObject(owner->thread, 10000);
    CloseHandle(owner->thread);
    CloseHandle(owner->letGo);
}
