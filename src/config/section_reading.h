// Reading one section of the configuration file whole, with one profile
// call, into a buffer of the process heap that grows until the section
// fits (profile_section.h says how far).
#pragma once
#include <stdint.h>

#include "config/profile_section.h"

// Reads section from the configuration file into *read; a section that
// cannot be read (no file, no memory) reads as empty. Every reading is given
// back with FreeSection.
void ReadSection(const char* section, ProfileSection* read);
// The [key] section: the copy that this bitness's last reload published,
// when that reload read the file under generation and the section fitted
// the copy; else the file's.
void ReadKeySection(uint32_t generation, ProfileSection* read);
void FreeSection(ProfileSection* read);
