// "Start when I sign in": the host's value under
// HKCU\Software\Microsoft\Windows\CurrentVersion\Run.
#pragma once

// 1 when the value is there (whichever program it names).
int IsStartedAtSignIn(void);
// Writes the value naming hostPath (on) or deletes it (off); 1 on success.
int SetStartedAtSignIn(int on, const char* hostPath);
