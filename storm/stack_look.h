// Whether VELAROLL.DLL is on a thread's stack: a storm process looks at its
// own stack when it crashes, STORM.EXE at a stuck thread of another process.
#pragma once
#include <windows.h>

struct StackLook {
    int seen;               // the stack could be read
    int libraryFrame;       // the library's code runs or is to be returned to
    int libraryInMemory;    // a return address into the library lies in the stack's memory
    char trace[1024];       // instruction pointer and return addresses, innermost first
};

// Reads the stack of a thread of process from esp up to stackBase and walks
// its chain of frame pointers from ebp: the library is on the stack when eip
// lies in it or a return address of the chain does. Functions that keep no
// frame pointer of their own are passed over, but the return address into
// them that their callee saved is still on the chain. Old return addresses
// left in the stack's memory by calls that have returned are not: every
// value that points into the library right after a call instruction only
// sets libraryInMemory.
void LookAtStack(HANDLE process, DWORD eip, DWORD esp, DWORD ebp, DWORD stackBase,
                 StackLook* look);

// The same for a thread of another process, suspended while its stack is read.
void LookAtThread(DWORD processId, DWORD threadId, StackLook* look);
