#include "stack_look.h"

#include <psapi.h>
#include <stdio.h>
#include <string.h>

#include "call_site.h"

namespace {

const char kLibraryName[] = "VELAROLL.DLL";
const int kMaxModules = 256;
const SIZE_T kMaxStackBytes = 256 * 1024;

struct Module {
    DWORD base, end;
    char name[64];
};

struct ModuleList {
    Module modules[kMaxModules];
    int count;
};

void ListModules(HANDLE process, ModuleList* list) {
    HMODULE handles[kMaxModules];
    DWORD needed = 0;
    list->count = 0;
    if (!EnumProcessModules(process, handles, sizeof handles, &needed)) return;
    int count = (int)(needed / sizeof handles[0]);
    if (count > kMaxModules) count = kMaxModules;
    for (int i = 0; i < count; ++i) {
        MODULEINFO info;
        if (!GetModuleInformation(process, handles[i], &info, sizeof info)) continue;
        Module* m = &list->modules[list->count++];
        m->base = (DWORD)(UINT_PTR)info.lpBaseOfDll;
        m->end = m->base + info.SizeOfImage;
        if (!GetModuleBaseNameA(process, handles[i], m->name, sizeof m->name)) strcpy(m->name, "?");
    }
}

const Module* ModuleOf(const ModuleList* list, DWORD address) {
    for (int i = 0; i < list->count; ++i)
        if (address >= list->modules[i].base && address < list->modules[i].end)
            return &list->modules[i];
    return 0;
}

int IsLibrary(const ModuleList* modules, DWORD address) {
    const Module* m = ModuleOf(modules, address);
    return m && lstrcmpiA(m->name, kLibraryName) == 0;
}

// Adds address to the trace; returns 1 when it lies in the library.
int Note(StackLook* look, const ModuleList* modules, DWORD address) {
    const Module* m = ModuleOf(modules, address);
    char entry[96];
    if (m)
        snprintf(entry, sizeof entry, " %s+0x%lx", m->name, address - m->base);
    else
        snprintf(entry, sizeof entry, " 0x%08lx", address);
    if (strlen(look->trace) + strlen(entry) < sizeof look->trace) strcat(look->trace, entry);
    return IsLibrary(modules, address);
}

int FollowsCall(HANDLE process, DWORD address) {
    uint8_t before[kLongestCall];
    SIZE_T read = 0;
    return ReadProcessMemory(process, (void*)(UINT_PTR)(address - kLongestCall), before,
                             sizeof before, &read) &&
           read == sizeof before && EndsWithCall(before);
}

typedef LONG(WINAPI* QueryThreadProc)(HANDLE, int, void*, ULONG, ULONG*);
struct ThreadBasics {
    LONG exitStatus;
    void* teb;
    void* clientId[2];
    ULONG_PTR affinity;
    LONG priority, basePriority;
};

// The top of the thread's stack, from its thread environment block.
DWORD StackBaseOf(HANDLE process, HANDLE thread) {
    QueryThreadProc query = (QueryThreadProc)(void (*)(void))GetProcAddress(
        GetModuleHandleA("ntdll.dll"), "NtQueryInformationThread");
    ThreadBasics basics;
    if (!query || query(thread, 0, &basics, sizeof basics, 0) != 0) return 0;
    DWORD tib[3] = {0, 0, 0};
    SIZE_T read = 0;
    ReadProcessMemory(process, basics.teb, tib, sizeof tib, &read);
    return tib[1];
}

}  // namespace

void LookAtStack(HANDLE process, DWORD eip, DWORD esp, DWORD ebp, DWORD stackBase,
                 StackLook* look) {
    static DWORD stack[kMaxStackBytes / 4];
    static ModuleList modules;
    look->seen = 0;
    look->libraryFrame = 0;
    look->libraryInMemory = 0;
    look->trace[0] = '\0';
    ListModules(process, &modules);
    DWORD top = esp & ~3u;
    SIZE_T bytes = stackBase > top ? stackBase - top : 0;
    if (bytes > sizeof stack) bytes = sizeof stack;
    SIZE_T read = 0;
    if (!bytes || !ReadProcessMemory(process, (void*)(UINT_PTR)top, stack, bytes, &read)) return;
    look->seen = 1;
    look->libraryFrame = Note(look, &modules, eip);
    DWORD end = top + (DWORD)read;
    // Each frame holds the caller's frame pointer, then the return address.
    for (DWORD frame = ebp; frame >= top && frame + 8 <= end && !(frame & 3);) {
        DWORD returnAddress = stack[(frame - top) / 4 + 1];
        if (Note(look, &modules, returnAddress)) look->libraryFrame = 1;
        DWORD caller = stack[(frame - top) / 4];
        if (caller <= frame) break;
        frame = caller;
    }
    for (SIZE_T i = 0; i < read / 4; ++i)
        if (IsLibrary(&modules, stack[i]) && FollowsCall(process, stack[i]))
            look->libraryInMemory = 1;
}

void LookAtThread(DWORD processId, DWORD threadId, StackLook* look) {
    look->seen = 0;
    look->libraryFrame = 0;
    look->trace[0] = '\0';
    HANDLE process = OpenProcess(PROCESS_VM_READ | PROCESS_QUERY_INFORMATION, FALSE, processId);
    HANDLE thread = OpenThread(THREAD_SUSPEND_RESUME | THREAD_GET_CONTEXT |
                               THREAD_QUERY_INFORMATION, FALSE, threadId);
    if (process && thread && SuspendThread(thread) != (DWORD)-1) {
        CONTEXT context;
        memset(&context, 0, sizeof context);
        context.ContextFlags = CONTEXT_CONTROL | CONTEXT_INTEGER;
        if (GetThreadContext(thread, &context))
            LookAtStack(process, context.Eip, context.Esp, context.Ebp,
                        StackBaseOf(process, thread), look);
        ResumeThread(thread);
    }
    if (process) CloseHandle(process);
    if (thread) CloseHandle(thread);
}
