// What the settings dialog shows, decided from what it has read.
#pragma once

enum { kNoLineCountShown = -1 };

// The line count field for a [class] value read with the default 10: the
// value when it is 0 to 9, else kNoLineCountShown (empty field).
int ShownLineCount(int value);

// The [exe] value of the program read with the default "x": 1 when it
// counts as excluded (anything not beginning with a lower-case x).
int IsExclusionValue(const char* value);

// A focused scroll bar control can be scrolled when it has a parent and is
// a plain horizontal or vertical bar, no size box.
int IsUsableScrollBar(int hasParent, unsigned long style);

// The InWindow value the toggle button switches to.
int ToggledInWindow(int inWindow);
