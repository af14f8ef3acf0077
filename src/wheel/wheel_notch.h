// What one wheel message does, as far as it can be decided without asking
// the system: which binding event the gesture is, which window it starts
// from, whether it completes a notch, how many steps a notch scrolls and
// with which scroll code, whether a notch may send the extra lines of its
// line count, and whether the program has already scrolled by itself.
#pragma once
#include <stdint.h>

enum { kNoBindingEvent = -1 };

// One notch of the wheel in delta units; a message of less is a fragment of
// one, as touchpads and free-spinning wheels send them.
enum { kWheelNotchDelta = 120 };

// 1 when a message of delta is less than one notch either way.
int IsWheelFragment(int delta);

// WM_MOUSEWHEEL and the registered wheel message turn the wheel vertically;
// WM_MOUSEHWHEEL, the tilt wheel, horizontally.
enum WheelSense { kWheelVertical, kWheelHorizontal, kWheelSenses };

// The binding event of a notch with these modifiers held (each 0 or 1) and
// this wheel delta; kNoBindingEvent when two or three are held.
int ChooseWheelEvent(int shift, int ctrl, int alt, int delta);

// What SPI_GETMOUSEWHEELROUTING reports when the call fails or is not made.
enum { kWheelRoutingUnknown = -1 };

// The window a wheel message starts from: the thread's focus window, or,
// when the thread has none, the message's own window; and the message's
// window too when the system routes the wheel by the pointer (routing 1 or
// 2) and it is another window than the focus. focus: the thread's focus
// window, 0 for none; ownMessageWindow: the message's window when it
// belongs to this thread, else 0. 0: nothing to start from.
uintptr_t ChooseStartWindow(uintptr_t focus, uintptr_t ownMessageWindow, int routing);

// The fragments of a notch gathered in one thread for one sense of the
// wheel, and what they were gathered for.
struct WheelRemainder {
    int32_t sum;       // always less than one notch either way
    uintptr_t window;  // the window the notch in progress goes to
};

struct WheelStep {
    int notch;    // +1: a notch up (or right) is complete, -1: down (or left), 0: none yet
    int dropped;  // 1: what was gathered before this message no longer counts
};

// Adds a wheel message of delta (nonzero) for window. A message of a notch
// or more is one notch whatever its size and clears the remainder; a
// fragment adds up, after a change of direction or of window has dropped
// what was gathered, and a completed notch keeps the rest.
WheelStep AddWheelDelta(WheelRemainder* remainder, int delta, uintptr_t window);

// What one notch scrolls: count steps of a line (or of a column), or one
// page step when page is 1.
struct NotchSteps {
    int count;
    int page;
};

// The system's "one screen at a time" value of SPI_GETWHEELSCROLLLINES.
const uint32_t kWheelPageScroll = 0xFFFFFFFFu;

// ruleLines: the class rule's line count when the class has a rule of its
// own (1 to 9), else 0; then the system's setting counts, lines for the
// vertical wheel, characters for the tilt wheel: systemAnswered says
// whether its call succeeded and systemValue is what it gave. A setting
// out of 1 to 9 is held there; a failed call gives 3.
NotchSteps ChooseNotchSteps(int sense, int ruleLines, int systemAnswered, uint32_t systemValue);

// The scroll code of each step of a notch: SB_LINEUP, SB_LINEDOWN,
// SB_PAGEUP or SB_PAGEDOWN vertically, SB_LINELEFT, SB_LINERIGHT,
// SB_PAGELEFT or SB_PAGERIGHT horizontally. up: a positive delta (away from
// the user, or tilted right). The trackbar notifications have the same
// numbers.
uint32_t NotchScrollCode(int sense, int up, int page);
// Whether a step of code moves a trackbar toward its lower positions.
int LowersTrackbar(uint32_t code);

// A trackbar's new position: lines lower for a notch up, higher for a
// notch down, held at the ends of the int range. The position comes from
// whatever window has a trackbar's class name, so it may lie anywhere.
int32_t StepTrackbarPosition(int32_t pos, int lines, int up);

// The burst throttle: extra lines go out whenever the tick count has moved
// on from the end of the previous burst, however long ago that was (the
// tick count wraps every 49.7 days, so only equality means "not yet"). A
// process's first burst always may.
int IsBurstAllowed(int hadBurst, uint32_t now, uint32_t lastBurstEnd);

// Whether the library sends the steps of a notch it held back until the
// program had handled the wheel message: not when the position it would
// move has moved meanwhile, since the program scrolled by itself. A position
// that could not be read before or after tells nothing, and the steps go
// out as they always did.
int LibraryScrollsHeldNotch(int readBefore, int32_t before, int readAfter, int32_t after);
