// Keystrokes bound to wheel and middle-button gestures: the application key
// table of this process, the global key table of all processes, and their
// synthesis.
#pragma once
#include <stdint.h>

#include "core/binding_event.h"

// A window class name of up to 255 characters and its NUL.
enum { kCachedClassNameSize = 256 };

// [key] bindings of this program for one window class.
struct AppKeyTable {
    int bindings[kBindingEventCount];
    char className[kCachedClassNameSize];
    int valid;       // bindings and className belong together
    uint32_t generation;  // the settings generation they were read under
};
extern AppKeyTable g_appKeys;

// The [key] bindings of the classes this process has met lately, so that a
// return to one of them reads nothing: each table read is kept here. They
// hold while the shared key bindings generation stays and the configuration
// file keeps its write time and size, which the store checks when the class
// changes; a file written within the last 2 seconds keeps nothing, since its
// write time may not show a change yet. Clearing g_appKeys.valid empties it.
enum { kKnownKeyClasses = 16 };
struct KnownKeyClasses {
    int bindings[kKnownKeyClasses][kBindingEventCount];
    char className[kKnownKeyClasses][kCachedClassNameSize];
    int count;
    int next;         // the place the next table read takes once all are used
    uint32_t generation;  // the settings generation they were read under
};
extern KnownKeyClasses g_knownKeyClasses;

// Whether this program's [key] bindings hold any key of a middle-click
// event, for any class, as read under the settings generation it names.
struct AppMiddleClickKeys {
    int any;
    uint32_t generation;  // kNeverRead before the first reading
};
extern AppMiddleClickKeys g_appMiddleClickKeys;

// 0 when no middle press of this program can be bound: neither its [key]
// bindings nor the [allkey] ones hold a middle-click binding. Reads the
// file only once per settings generation; otherwise it costs no system call.
int AnyMiddleClickBinding(void);
// 1 while key messages wait in the thread's queue, often the last bound
// keystroke: a gesture that would send keys is swallowed instead.
int KeystrokesWaiting(void);

// Synthesises the keystroke bound to event for the focus window's class.
// shift/ctrl/alt: held; leftShift/leftCtrl/leftAlt: the left key held.
// 1: handled, the caller swallows its message (also when a key message is
// already waiting in the queue); 0: no binding, the caller goes on.
int SendBoundKeystroke(int event, int shift, int ctrl, int alt, int leftShift, int leftCtrl,
                       int leftAlt, const char* className);
// 1 when SendBoundKeystroke would answer 1 for event and className now,
// without sending anything: for a wheel message that only adds to a notch.
// keystrokesWaiting: what KeystrokesWaiting would answer now, which the
// caller has learnt from its own look at the queue.
int IsGestureBound(int event, const char* className, int keystrokesWaiting);

// Reads the [key] bindings of this program for className into g_appKeys,
// unless they are there already (class names compared ignoring the case of
// ASCII letters) under the settings generation now in force, or
// g_knownKeyClasses holds them. A longer name than the table holds is read
// every time.
void LoadAppKeyBindings(const char* className);
// Reads the [allkey] bindings into the shared settings segment, unless they
// were read there under the settings generation now in force.
void LoadGlobalKeyBindings(void);
// Reads them there all the same, marked as read under generation, taken
// before the reading: a save meanwhile has them read again. A reload
// reads them with the tables, so that no process of the bitness has to.
void StoreGlobalKeyBindings(uint32_t generation);
