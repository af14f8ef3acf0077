#include "end_policy.h"

EndAction ChooseEndAction(int allowed, EndAsker asker, int waiting) {
    if (allowed) return kEndNow;
    if (asker == kEndByUser) return kEndTellUser;
    if (asker == kEndBySession) return kEndHoldSession;
    if (asker == kEndBySetup) return kEndRefuse;
    return waiting ? kEndKeepWaiting : kEndStartWaiting;
}
