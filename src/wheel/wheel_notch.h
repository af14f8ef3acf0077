// What one wheel notch does, as far as it can be decided without asking the
// system: which binding event the gesture is, and whether a notch may send
// the extra lines of its line count.
#pragma once
#include <stdint.h>

enum { kNoBindingEvent = -1 };

// The binding event of a notch with these modifiers held (each 0 or 1) and
// this wheel delta; kNoBindingEvent when two or three are held.
int ChooseWheelEvent(int shift, int ctrl, int alt, int delta);

// A trackbar's new position: lines lower for a notch up, higher for a
// notch down, held at the ends of the int range. The position comes from
// whatever window has a trackbar's class name, so it may lie anywhere.
int32_t StepTrackbarPosition(int32_t pos, int lines, int up);

// The burst throttle: extra lines go out whenever the tick count has moved
// on from the end of the previous burst, however long ago that was (the
// tick count wraps every 49.7 days, so only equality means "not yet"). A
// process's first burst always may.
int IsBurstAllowed(int hadBurst, uint32_t now, uint32_t lastBurstEnd);
