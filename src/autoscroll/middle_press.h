// What a middle-button press and release mean, as far as it can be decided
// without asking the system.
#pragma once

// The binding event of a middle press with these modifiers held (each 0 or
// 1): "MCLICK", else the last of Shift, Ctrl, Alt that is held wins.
int ChooseMiddleClickEvent(int shift, int ctrl, int alt);

// 1 when a middle release at (x, y) ends the session begun at the origin:
// more than 3 pixels away in x or in y. A press and release that stay
// closer are a click, and the session goes on.
int IsReleaseAwayFromOrigin(int x, int y, int originX, int originY);
