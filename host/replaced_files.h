// Program files that an upgrade or an uninstall could not delete because
// programs still mapped them: the setup program renames them within the
// install folder to NAME.N.replaced. They go at the next install, or when
// the host starts from that folder and nothing maps them any more.
#pragma once
#include <windows.h>

// Deletes every *.replaced file of folder (with its trailing backslash)
// that can be deleted; the others stay for a later start.
void RemoveReplacedFiles(const wchar_t* folder);
