// What loading the library adds to a process, against EMPTYHOOK.DLL: the
// time LoadLibrary takes and the private memory the process has more
// afterwards: the committed private memory and the image pages that are the
// process's own copy, summed over its address space, and the commit charge
// the system reports (PrivateUsage). Each load is
// the first in a fresh GUI process, one that has a window, as every program
// the hook enters has: the program starts copies of itself that load one
// library each, in turn.
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <windows.h>
#include <psapi.h>

#include <vector>

#include "bench_clock.h"
#include "core/file_names.h"
#include "library_image.h"

namespace {

enum { kRounds = 9 };

// Kibibytes of memory private to this process, walking its address space:
// committed private memory, and the pages of images that are its own copy
// (copy-on-write, written or not: each process pays for them).
double PrivateKibibytes(void) {
    double total = 0;
    MEMORY_BASIC_INFORMATION region;
    for (char* at = 0; VirtualQuery(at, &region, sizeof region) == sizeof region;
         at = (char*)region.BaseAddress + region.RegionSize) {
        if (region.State != MEM_COMMIT) continue;
        DWORD protect = region.Protect & 0xFF;
        int copy = protect == PAGE_WRITECOPY || protect == PAGE_EXECUTE_WRITECOPY ||
                   ((protect == PAGE_READWRITE || protect == PAGE_EXECUTE_READWRITE) &&
                    region.Type != MEM_MAPPED);
        if (region.Type == MEM_PRIVATE || (region.Type == MEM_IMAGE && copy))
            total += region.RegionSize / 1024.0;
    }
    return total;
}

// Kibibytes of the module's shared sections (the library's settings
// segment), which PrivateKibibytes cannot tell from written private pages:
// one copy for every process, not the process's own.
double SharedSectionKibibytes(HMODULE module) {
    const BYTE* base = (const BYTE*)module;
    const IMAGE_NT_HEADERS* nt =
        (const IMAGE_NT_HEADERS*)(base + ((const IMAGE_DOS_HEADER*)base)->e_lfanew);
    const IMAGE_SECTION_HEADER* section = IMAGE_FIRST_SECTION(nt);
    double total = 0;
    for (int i = 0; i < nt->FileHeader.NumberOfSections; ++i)
        if (section[i].Characteristics & IMAGE_SCN_MEM_SHARED)
            total += ((section[i].Misc.VirtualSize + 4095) / 4096) * 4;
    return total;
}

// Kibibytes of the process's commit charge.
double CommittedKibibytes(void) {
    PROCESS_MEMORY_COUNTERS_EX counters = {};
    counters.cb = sizeof counters;
    GetProcessMemoryInfo(GetCurrentProcess(), (PROCESS_MEMORY_COUNTERS*)&counters,
                         sizeof counters);
    return counters.PrivateUsage / 1024.0;
}

// In a copy: opens a window, so that the display driver and the window
// functions are in place as in any program, then loads file and prints its
// load time and the memory it added.
int LoadOne(const char* file) {
    HWND window = CreateWindowA("STATIC", "", WS_POPUP | WS_VISIBLE, 0, 0, 50, 50, 0, 0, 0, 0);
    LoadCursorA(0, (LPCSTR)IDC_ARROW);
    DrainMessages();
    char path[MAX_PATH];
    ProgramFolder(path, sizeof path);
    strcat(path, file);
    double before = PrivateKibibytes(), committedBefore = CommittedKibibytes();
    double start = NowMicroseconds();
    HMODULE module = LoadLibraryA(path);
    double elapsed = NowMicroseconds() - start;
    if (!module) return 1;
    double after = PrivateKibibytes() - SharedSectionKibibytes(module);
    double committedAfter = CommittedKibibytes();
    DestroyWindow(window);
    printf("%.1f %.1f %.1f\n", elapsed, after - before, committedAfter - committedBefore);
    return 0;
}

// Starts a copy of this program that loads file; fills its figures.
int RunCopy(const char* file, double* microseconds, double* kibibytes, double* committed) {
    char self[MAX_PATH], command[2 * MAX_PATH];
    GetModuleFileNameA(0, self, sizeof self);
    snprintf(command, sizeof command, "\"%s\" %s", self, file);
    SECURITY_ATTRIBUTES inherit = {sizeof inherit, 0, TRUE};
    HANDLE readEnd, writeEnd;
    if (!CreatePipe(&readEnd, &writeEnd, &inherit, 0)) return 0;
    SetHandleInformation(readEnd, HANDLE_FLAG_INHERIT, 0);
    STARTUPINFOA startup = {sizeof startup};
    startup.dwFlags = STARTF_USESTDHANDLES;
    startup.hStdOutput = writeEnd;
    startup.hStdError = GetStdHandle(STD_ERROR_HANDLE);
    PROCESS_INFORMATION process;
    BOOL started = CreateProcessA(0, command, 0, 0, TRUE, 0, 0, 0, &startup, &process);
    CloseHandle(writeEnd);
    char text[128] = "";
    DWORD read = 0;
    if (started) {
        ReadFile(readEnd, text, sizeof text - 1, &read, 0);
        text[read] = '\0';
        WaitForSingleObject(process.hProcess, INFINITE);
        CloseHandle(process.hProcess);
        CloseHandle(process.hThread);
    }
    CloseHandle(readEnd);
    return sscanf(text, "%lf %lf %lf", microseconds, kibibytes, committed) == 3;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc == 2) return LoadOne(argv[1]);
    const char* const files[2] = {"EMPTYHOOK.DLL", LIBRARY_FILE};
    std::vector<double> times[2], memory[2], addedTime, addedMemory, addedCommit;
    for (int round = 0; round < kRounds; ++round) {
        double t[2], m[2], c[2];
        for (int turn = 0; turn < 2; ++turn) {
            int which = (turn + round) % 2;
            if (!RunCopy(files[which], &t[which], &m[which], &c[which])) {
                printf("error\t%s cannot be loaded\n", files[which]);
                return 1;
            }
            times[which].push_back(t[which]);
            memory[which].push_back(m[which]);
        }
        addedTime.push_back(t[1] - t[0]);
        addedMemory.push_back(m[1] - m[0]);
        addedCommit.push_back(c[1] - c[0]);
    }
    char name[96], how[256];
    const char* bits = sizeof(void*) == 8 ? "64" : "32";
    snprintf(name, sizeof name, "footprint%s.load.library", bits);
    snprintf(how, sizeof how, "us LoadLibrary of %s, first load in a fresh process, %d processes",
             LIBRARY_FILE, kRounds);
    PrintSummary(name, times[1], "us", how);
    snprintf(name, sizeof name, "footprint%s.load.empty", bits);
    PrintSummary(name, times[0], "us", "us LoadLibrary of EMPTYHOOK.DLL, the same way");
    snprintf(name, sizeof name, "footprint%s.private.added", bits);
    PrintSummary(name, addedMemory, "KiB",
                 "private memory and private image pages the library adds over the empty hook "
                 "DLL, from the address space");
    snprintf(name, sizeof name, "footprint%s.commit.added", bits);
    PrintSummary(name, addedCommit, "KiB",
                 "commit charge (PrivateUsage) the library adds over the empty hook DLL");
    snprintf(name, sizeof name, "footprint%s.load.added", bits);
    PrintSummary(name, addedTime, "us", "load time over the empty hook DLL's, each round");
    return 0;
}
