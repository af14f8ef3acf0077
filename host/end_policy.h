// What the host does with a request to end, decided from who asks and
// whether the libraries allow it now.
#pragma once

// Who asks the host to end, which decides what a refusal does.
enum EndAsker {
    kEndByClose,    // WM_CLOSE (the trial options, the setup program): end once allowed
    kEndByUser,     // the menu's quit: say why not, and stay
    kEndBySession,  // sign-out or shutdown: hold it, and stay
    kEndBySetup,    // the setup program's "end now if you may": answer, and stay
};

enum EndAction {
    kEndNow,           // allowed: end, and stop retrying a close
    kEndTellUser,      // tell the user a settings dialog keeps the host, and stay
    kEndHoldSession,   // hold the sign-out with the reason the system shows, and stay
    kEndStartWaiting,  // retry the close on a timer until it is allowed
    kEndKeepWaiting,   // a close already waits for its retry: nothing more
    kEndRefuse,        // answer no, and arm nothing
};

// allowed: QueryEnd of the host's library, and of the twin's, said yes.
// waiting: an earlier close is being retried.
EndAction ChooseEndAction(int allowed, EndAsker asker, int waiting);
