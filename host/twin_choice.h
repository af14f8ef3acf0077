// Whether the host starts its 64-bit twin. Under Wine only the global hook
// installed last runs in each process, and a 64-bit twin's hook, installed
// after the host's, would take the wheel from every 32-bit program; so
// there the twin starts only when the user chooses 64-bit programs instead
// ([mode] Wine64Bit=1). On Windows both hooks run side by side.
#pragma once

enum TwinChoice {
    kTwinNotNeeded,       // a 32-bit system: no 64-bit programs
    kTwinForbidden,       // -n
    kTwinForbiddenByVariable,
    kTwinNotUnderWine,    // Wine, and the user keeps 32-bit programs
    kTwinStart,
};

TwinChoice ChooseTwinStart(int on64BitSystem, int forbidden, int variableSet, int underWine,
                           int wine64Bit);
