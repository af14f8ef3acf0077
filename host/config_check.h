// What the host makes of the configuration file it watches, without the
// system: whether its text loads as the user meant it, whether it changed
// since it was loaded, and what the host then does.
#pragma once
#include <stddef.h>
#include <stdint.h>

// 0 when every line of text is blank, a comment (";" first), a section
// header ("[" and a "]" after it) or name=value with a name, white space
// around any of them allowed; otherwise the number of the first line that
// is none of these, 1 for the first. The profile functions skip such a
// line without a word, so a typo would quietly lose a setting. A UTF-8
// byte order mark is skipped; text that begins with a UTF-16 byte order
// mark is read as UTF-16 of that order, as the profile functions read it.
int FindMalformedLine(const unsigned char* text, size_t size);

// A fingerprint of the file's bytes (64-bit FNV-1a): the host reloads only
// when it differs from the one last loaded, so that other files changing
// in the same folder move nothing.
uint64_t FingerprintConfigText(const unsigned char* text, size_t size);

// What to do once the folder has changed. loadable: the file could be read
// and FindMalformedLine found nothing; changed: its fingerprint (that of
// no bytes when it cannot be read) is not the one last loaded or found at
// the start; unseen: nor the one the last check found; noticeShown: the
// tray says the file failed to load.
struct ConfigReaction {
    int reload;  // have the library read it (ReloadSettings) and keep its fingerprint
    int notice;  // 1: the tray says the file failed to load; 0: it says nothing of it
    int tell;    // say why it fails, in a balloon: a save that fails, once
};
ConfigReaction ChooseConfigReaction(int loadable, int changed, int unseen, int noticeShown);

// The tooltip's text in the host's string table, for the pause and the
// notice.
unsigned ChooseTooltipText(int paused, int noticeShown);
