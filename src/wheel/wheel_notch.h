// What one wheel notch does, as far as it can be decided without asking the
// system: which binding event the gesture is, and whether a notch may send
// the extra lines of its line count.
#pragma once
#include <stdint.h>

enum { kNoBindingEvent = -1 };

// The binding event of a notch with these modifiers held (each 0 or 1) and
// this wheel delta; kNoBindingEvent when two or three are held.
int ChooseWheelEvent(int shift, int ctrl, int alt, int delta);

// The burst throttle: extra lines go out only once the tick count has moved
// past the end of the previous burst. A process's first burst always may.
int IsBurstAllowed(int hadBurst, uint32_t now, uint32_t lastBurstEnd);
