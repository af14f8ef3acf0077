// The host's end: a request to end weighed against the libraries' QueryEnd
// (end_policy.h), and the end of the system itself.
#pragma once
#include <windows.h>

#include "end_policy.h"

// A request to end: granted at once when QueryEnd allows it (the twin's
// too). Otherwise a close is retried on a timer until it does, the user is
// told why the host stays, and a sign-out is held with the reason the
// system shows. Returns 1 when the host may end now.
int RequestEnd(HWND window, EndAsker asker);

// Ends the system once: EndVEdora, then the twin.
void EndSystem(void);
