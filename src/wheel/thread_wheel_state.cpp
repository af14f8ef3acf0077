#include "wheel/thread_wheel_state.h"

volatile LONG g_heldNotches = 0;

static DWORD g_slot = TLS_OUT_OF_INDEXES;
// Guards the list, which only making and freeing a state touch. Thread
// detach takes it under the loader lock: nothing that can block, allocate
// or load may run while it is held.
static CRITICAL_SECTION g_listLock;
static ThreadWheelState* g_first = 0;
static int g_attached = 0;

void AttachThreadWheelStates(void) {
    if (g_attached) return;
    g_attached = 1;
    InitializeCriticalSection(&g_listLock);
    g_slot = TlsAlloc();
}

ThreadWheelState* ExistingThreadWheelState(void) {
    if (g_slot == TLS_OUT_OF_INDEXES) return 0;
    return (ThreadWheelState*)TlsGetValue(g_slot);
}

ThreadWheelState* ThisThreadWheelState(void) {
    ThreadWheelState* state = ExistingThreadWheelState();
    if (state || g_slot == TLS_OUT_OF_INDEXES) return state;
    state = (ThreadWheelState*)HeapAlloc(GetProcessHeap(), HEAP_ZERO_MEMORY, sizeof *state);
    if (!state) return 0;
    if (!TlsSetValue(g_slot, state)) {
        HeapFree(GetProcessHeap(), 0, state);
        return 0;
    }
    EnterCriticalSection(&g_listLock);
    state->next = g_first;
    if (g_first) g_first->previous = state;
    g_first = state;
    LeaveCriticalSection(&g_listLock);
    return state;
}

void HoldNotch(ThreadWheelState* state, const HeldNotch* notch) {
    state->held = *notch;
    state->holding = 1;
    InterlockedIncrement(&g_heldNotches);
}

int TakeHeldNotch(ThreadWheelState* state, HeldNotch* notch) {
    if (!state->holding) return 0;
    *notch = state->held;
    state->holding = 0;
    InterlockedDecrement(&g_heldNotches);
    return 1;
}

void ReleaseThisThreadWheelState(void) {
    ThreadWheelState* state = ExistingThreadWheelState();
    if (!state) return;
    HeldNotch dropped;
    TakeHeldNotch(state, &dropped);
    TlsSetValue(g_slot, 0);
    EnterCriticalSection(&g_listLock);
    if (state->previous) state->previous->next = state->next;
    else g_first = state->next;
    if (state->next) state->next->previous = state->previous;
    LeaveCriticalSection(&g_listLock);
    HeapFree(GetProcessHeap(), 0, state);
}

void DetachThreadWheelStates(int processEnding) {
    if (!g_attached || processEnding) return;
    while (g_first) {
        ThreadWheelState* next = g_first->next;
        HeapFree(GetProcessHeap(), 0, g_first);
        g_first = next;
    }
    g_heldNotches = 0;
    if (g_slot != TLS_OUT_OF_INDEXES) TlsFree(g_slot);
    g_slot = TLS_OUT_OF_INDEXES;
    DeleteCriticalSection(&g_listLock);
    g_attached = 0;
}
