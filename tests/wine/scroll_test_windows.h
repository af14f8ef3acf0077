// Windows of registered classes, arranged in a known Z order, and checks of
// the scroll target found for them.
#pragma once
#include <windows.h>
#include <gtest/gtest.h>

#include "core/shared_settings.h"

// Registers a class of this name with DefWindowProcA, once.
void RegisterTestClass(const char* className);

// A window of className whose rectangle is given in the parent's client
// coordinates (screen coordinates without a parent). It goes to the bottom
// of its siblings' Z order, so that windows stand from the top in the order
// they were made.
HWND CreateTestWindow(const char* className, DWORD style, RECT rect, HWND parent);

// A visible top-level window without frame at (0, 0), its client area the
// whole window, so that its client coordinates are screen coordinates.
HWND CreateHostWindow(const char* className);
void DestroyChildren(HWND parent);

// Gives window the keyboard focus; returns what GetFocus then reports.
HWND GiveFocus(HWND window);

// The position of window among the top-level windows, 0 at the top.
int TopLevelZIndex(HWND window);

// Holds when actual is the expected target; for an expected target of none
// only hwndTarget is compared, the other fields having no meaning then.
::testing::AssertionResult IsTarget(const ScrollTarget& actual, HWND target, UINT message,
                                    HWND scrollBar);
#define EXPECT_TARGET(actual, target, message, scrollBar) \
    EXPECT_TRUE(IsTarget(actual, target, message, scrollBar))
