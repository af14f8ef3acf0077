#include "host_mode.h"

HostMode ChooseHostMode(int hasProgram, int endAfterSeconds, int endWithProgram, int is64Bit) {
    if (is64Bit || hasProgram || endAfterSeconds || endWithProgram) return kHostTrial;
    return kHostResident;
}
