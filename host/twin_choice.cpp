#include "twin_choice.h"

TwinChoice ChooseTwinStart(int on64BitSystem, int forbidden, int variableSet, int underWine,
                           int wine64Bit) {
    if (!on64BitSystem) return kTwinNotNeeded;
    if (forbidden) return kTwinForbidden;
    if (variableSet) return kTwinForbiddenByVariable;
    if (underWine && !wine64Bit) return kTwinNotUnderWine;
    return kTwinStart;
}
