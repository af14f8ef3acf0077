// The name under which the configuration file lists the running program,
// and whether it is excluded.
#pragma once

// The file name and extension of the process's executable, upper-cased,
// into a 260-byte buffer; empty when the executable's path does not fit in
// 260 bytes, so that no cut name stands for the program.
void GetModuleName(char* name);
// The same as the system spells it.
void GetExeFileName(char* name);

// 1 when the program is listed in [exe]. The answer is kept until a
// process of this bitness reads the file again.
int IsModuleExcluded(void);
// Makes the next IsModuleExcluded look again.
void ForgetExclusionVerdict(void);
