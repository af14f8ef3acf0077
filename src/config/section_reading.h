// Reading one section of the configuration file whole, with one profile
// call, into a buffer of the process heap that grows until the section
// fits (profile_section.h says how far).
#pragma once
#include "config/profile_section.h"

// Reads section from the configuration file into *read; a section that
// cannot be read (no file, no memory) reads as empty. Every reading is given
// back with FreeSection.
void ReadSection(const char* section, ProfileSection* read);
void FreeSection(ProfileSection* read);
