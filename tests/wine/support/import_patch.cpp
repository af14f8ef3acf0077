#include "import_patch.h"

void* ReplaceImport(HMODULE module, const char* dll, const char* function, void* replacement) {
    HMODULE target = GetModuleHandleA(dll);
    if (!target) return 0;
    void* real = (void*)GetProcAddress(target, function);
    BYTE* base = (BYTE*)module;
    IMAGE_NT_HEADERS* nt = (IMAGE_NT_HEADERS*)(base + ((IMAGE_DOS_HEADER*)base)->e_lfanew);
    IMAGE_DATA_DIRECTORY directory =
        nt->OptionalHeader.DataDirectory[IMAGE_DIRECTORY_ENTRY_IMPORT];
    if (!directory.VirtualAddress) return 0;
    for (IMAGE_IMPORT_DESCRIPTOR* d = (IMAGE_IMPORT_DESCRIPTOR*)(base + directory.VirtualAddress);
         d->Name; ++d) {
        if (lstrcmpiA((const char*)(base + d->Name), dll) != 0) continue;
        for (IMAGE_THUNK_DATA* thunk = (IMAGE_THUNK_DATA*)(base + d->FirstThunk);
             thunk->u1.Function; ++thunk) {
            if ((void*)thunk->u1.Function != real) continue;
            DWORD old;
            VirtualProtect(&thunk->u1.Function, sizeof thunk->u1.Function, PAGE_READWRITE, &old);
            void* before = (void*)thunk->u1.Function;
            thunk->u1.Function = (ULONG_PTR)replacement;
            VirtualProtect(&thunk->u1.Function, sizeof thunk->u1.Function, old, &old);
            return before;
        }
    }
    return 0;
}
