/* Names of the library's resources, ids of the dialogs' controls and the
   dialogs' context help, read by the resource script, by the code and by
   the help build (tools/make_help.py) alike. Plain defines in C syntax,
   since the resource compiler reads this file too. */
#ifndef VELAROLL_RESOURCE_IDS_H
#define VELAROLL_RESOURCE_IDS_H

/* Autoscroll cursors and origin marker pictures. */
#define RES_CURSOR_VERT "IDC_VERT"
#define RES_CURSOR_NORTH "IDC_NORTH"
#define RES_CURSOR_SOUTH "IDC_SOUTH"
#define RES_CURSOR_HORZ "IDC_HORZ"
#define RES_CURSOR_WEST "IDC_WEST"
#define RES_CURSOR_EAST "IDC_EAST"
#define RES_PICTURE_VERT "IDG_VERT"
#define RES_PICTURE_HORZ "IDG_HORZ"

/* The two dialogs. */
#define RES_SETTINGS_DIALOG "CLASSSETDLG"
#define RES_KEY_SETTINGS_DIALOG "KEYSET"
/* The settings window the host's menu opens. */
#define RES_SETTINGS_WINDOW "SETTINGSWINDOW"

/* Settings dialog. */
#define ID_CLASS_NAME 1000
#define ID_MODULE_NAME 1001
#define ID_EXCLUDE 1002
#define ID_SET_LINE_COUNT 1003
#define ID_LINE_COUNT 1004
#define ID_EXCLUDE_NOTE 1005
#define ID_IN_WINDOW 1007
#define ID_WINDOW_INFO 1008
#define ID_APP_KEYS 1009
#define ID_WHEEL_DOWN 1010
#define ID_NO_WHEEL_WINDOW 1011
#define ID_CLASS_LABEL 1012
#define ID_MODULE_LABEL 1013
#define ID_ALL_KEYS 1014
#define ID_HELP_CONTENTS 1200
#define ID_DECORATION 5000

/* Key settings dialog: the scope text, then one row per binding event. A
   row's label is ID_KEY_LABEL + row; its Shift box ID_KEY_SHIFT + step *
   row, followed by its Ctrl box, its Alt box and its key combo. */
#define ID_KEY_SCOPE 1400
#define ID_KEY_LABEL 1401
#define ID_KEY_SHIFT 1500
#define ID_KEY_ROW_STEP 10
#define ID_KEY_CTRL_OFFSET 1
#define ID_KEY_ALT_OFFSET 2
#define ID_KEY_COMBO_OFFSET 3

/* Settings window: the four switches, then the excluded programs, the
   class rules and the key bindings, each a list with its buttons. */
#define ID_WINDOW_IN_WINDOW 1701
#define ID_WINDOW_WHEEL_DOWN 1702
#define ID_WINDOW_NO_MARKER 1703
#define ID_WINDOW_DOUBLE_SCROLL 1704
#define ID_WINDOW_EXE_LIST 1710
#define ID_WINDOW_RUNNING 1711
#define ID_WINDOW_ADD_RUNNING 1712
#define ID_WINDOW_BROWSE_EXE 1713
#define ID_WINDOW_REMOVE_EXE 1714
#define ID_WINDOW_CLASS_LIST 1720
#define ID_WINDOW_CLASS_NAME 1721
#define ID_WINDOW_CLASS_TARGET 1722
#define ID_WINDOW_CLASS_LINES 1723
#define ID_WINDOW_SET_CLASS 1724
#define ID_WINDOW_REMOVE_CLASS 1725
#define ID_WINDOW_KEY_LIST 1730
#define ID_WINDOW_CHANGE_KEYS 1731
#define ID_WINDOW_REMOVE_KEY 1732
#define ID_WINDOW_ALL_KEYS 1733
#define ID_WINDOW_HELP 1740

/* Help context numbers that are no control's own id. */
#define CONTEXT_CONTENTS 1
#define CONTEXT_CLOSE 1100
#define CONTEXT_SETTINGS_WINDOW 1700

/* The context help of each dialog: HELP(control id, context number) for
   every control that has a topic of its own. The help tables of the code
   are these lists; the help build stops when one of their numbers has no
   topic. A control's context number is its own id, except the Close
   button's. */
#define SETTINGS_DIALOG_HELP(HELP) \
    HELP(ID_CLASS_NAME, ID_CLASS_NAME) \
    HELP(ID_MODULE_NAME, ID_MODULE_NAME) \
    HELP(ID_EXCLUDE, ID_EXCLUDE) \
    HELP(ID_SET_LINE_COUNT, ID_SET_LINE_COUNT) \
    HELP(ID_LINE_COUNT, ID_LINE_COUNT) \
    HELP(ID_EXCLUDE_NOTE, ID_EXCLUDE_NOTE) \
    HELP(ID_IN_WINDOW, ID_IN_WINDOW) \
    HELP(ID_WINDOW_INFO, ID_WINDOW_INFO) \
    HELP(ID_APP_KEYS, ID_APP_KEYS) \
    HELP(ID_ALL_KEYS, ID_ALL_KEYS) \
    HELP(ID_WHEEL_DOWN, ID_WHEEL_DOWN) \
    HELP(ID_NO_WHEEL_WINDOW, ID_NO_WHEEL_WINDOW) \
    HELP(ID_CLASS_LABEL, ID_CLASS_LABEL) \
    HELP(ID_MODULE_LABEL, ID_MODULE_LABEL) \
    HELP(ID_HELP_CONTENTS, ID_HELP_CONTENTS) \
    HELP(IDCANCEL, CONTEXT_CLOSE)

/* The settings window's Help button opens, and explains, the window's own
   topic; its Close button shares the settings dialog's. */
#define SETTINGS_WINDOW_HELP(HELP) \
    HELP(ID_WINDOW_IN_WINDOW, ID_WINDOW_IN_WINDOW) \
    HELP(ID_WINDOW_WHEEL_DOWN, ID_WINDOW_WHEEL_DOWN) \
    HELP(ID_WINDOW_NO_MARKER, ID_WINDOW_NO_MARKER) \
    HELP(ID_WINDOW_DOUBLE_SCROLL, ID_WINDOW_DOUBLE_SCROLL) \
    HELP(ID_WINDOW_EXE_LIST, ID_WINDOW_EXE_LIST) \
    HELP(ID_WINDOW_RUNNING, ID_WINDOW_RUNNING) \
    HELP(ID_WINDOW_ADD_RUNNING, ID_WINDOW_ADD_RUNNING) \
    HELP(ID_WINDOW_BROWSE_EXE, ID_WINDOW_BROWSE_EXE) \
    HELP(ID_WINDOW_REMOVE_EXE, ID_WINDOW_REMOVE_EXE) \
    HELP(ID_WINDOW_CLASS_LIST, ID_WINDOW_CLASS_LIST) \
    HELP(ID_WINDOW_CLASS_NAME, ID_WINDOW_CLASS_NAME) \
    HELP(ID_WINDOW_CLASS_TARGET, ID_WINDOW_CLASS_TARGET) \
    HELP(ID_WINDOW_CLASS_LINES, ID_WINDOW_CLASS_LINES) \
    HELP(ID_WINDOW_SET_CLASS, ID_WINDOW_SET_CLASS) \
    HELP(ID_WINDOW_REMOVE_CLASS, ID_WINDOW_REMOVE_CLASS) \
    HELP(ID_WINDOW_KEY_LIST, ID_WINDOW_KEY_LIST) \
    HELP(ID_WINDOW_CHANGE_KEYS, ID_WINDOW_CHANGE_KEYS) \
    HELP(ID_WINDOW_REMOVE_KEY, ID_WINDOW_REMOVE_KEY) \
    HELP(ID_WINDOW_ALL_KEYS, ID_WINDOW_ALL_KEYS) \
    HELP(ID_WINDOW_HELP, CONTEXT_SETTINGS_WINDOW) \
    HELP(IDCANCEL, CONTEXT_CLOSE)

/* The scope text, the twelve row labels, then each row's Shift, Ctrl and
   Alt boxes and key combo. */
#define KEY_SETTINGS_DIALOG_HELP(HELP) \
    HELP(ID_KEY_SCOPE, ID_KEY_SCOPE) \
    KEY_ROWS_HELP(KEY_LABEL_HELP, HELP) \
    KEY_ROWS_HELP(KEY_BOXES_HELP, HELP)
#define KEY_ROWS_HELP(ROW, HELP) \
    ROW(HELP, 0) ROW(HELP, 1) ROW(HELP, 2) ROW(HELP, 3) ROW(HELP, 4) ROW(HELP, 5) \
    ROW(HELP, 6) ROW(HELP, 7) ROW(HELP, 8) ROW(HELP, 9) ROW(HELP, 10) ROW(HELP, 11)
#define KEY_LABEL_HELP(HELP, row) OWN_HELP(HELP, ID_KEY_LABEL + row)
#define KEY_BOXES_HELP(HELP, row) \
    OWN_HELP(HELP, ID_KEY_SHIFT + row * ID_KEY_ROW_STEP) \
    OWN_HELP(HELP, ID_KEY_SHIFT + row * ID_KEY_ROW_STEP + ID_KEY_CTRL_OFFSET) \
    OWN_HELP(HELP, ID_KEY_SHIFT + row * ID_KEY_ROW_STEP + ID_KEY_ALT_OFFSET) \
    OWN_HELP(HELP, ID_KEY_SHIFT + row * ID_KEY_ROW_STEP + ID_KEY_COMBO_OFFSET)
#define OWN_HELP(HELP, id) HELP(id, id)

#endif
