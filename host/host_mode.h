// Which way VELAHOST.EXE runs, decided from its command line alone.
#pragma once

enum HostMode {
    kHostTrial,     // a window of its own, for trying the library and for the tests
    kHostResident,  // one per session, in the notification area, until the user quits
};

// Resident when nothing asks for a trial: no program to try, no time limit
// (-t) and no waiting for a program (-w). The 64-bit twin is started and
// ended by the 32-bit host, so it is never resident.
HostMode ChooseHostMode(int hasProgram, int endAfterSeconds, int endWithProgram, int is64Bit);
