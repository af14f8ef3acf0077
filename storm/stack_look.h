// Whether VELAROLL.DLL is on a thread's stack: a storm process looks at its
// own stack when it crashes, STORM.EXE at a stuck thread of another process.
#pragma once
#include <windows.h>

struct StackLook {
    int seen;               // the stack could be read
    int libraryFrame;       // the library's code runs or is to be returned to
    char trace[1024];       // instruction pointer and return addresses, innermost first
};

// Reads the stack of a thread of process from esp up to stackBase and takes
// every value that points into a module right after a call instruction as
// a return address. The library is on the stack when eip lies in it or one
// of those return addresses does.
void LookAtStack(HANDLE process, DWORD eip, DWORD esp, DWORD stackBase, StackLook* look);

// The same for a thread of another process, suspended while its stack is read.
void LookAtThread(DWORD processId, DWORD threadId, StackLook* look);
