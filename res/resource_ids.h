/* Names of the library's resources and ids of the dialogs' controls, read
   by the resource script and by the code alike. Plain defines in C syntax,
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

#endif
