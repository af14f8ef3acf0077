// Resource and command ids of VELAHOST.EXE, shared by its code, its
// resource script and the tests that drive its menu with WM_COMMAND.
#pragma once

#define ID_HOST_ICON 1
#define ID_PAUSED_ICON 2
#define ID_HOST_MENU 100

// Commands of the notification icon's menu.
#define ID_OPEN_CONFIG 201
#define ID_HELP_CONTENTS 202
#define ID_START_AT_SIGN_IN 203
#define ID_QUIT 204
#define ID_VERSION_INFO 206
#define ID_SETTINGS_WINDOW 207
#define ID_PAUSE 208
// Not in the menu: a second start asks the running host to show it.
#define ID_SHOW_MENU 205

#define IDS_TOOLTIP 301
#define IDS_CAPTION 302
#define IDS_DIALOG_OPEN 303
#define IDS_SIGN_OUT_HELD 304
#define IDS_RELOAD_TURN_BUSY 305
#define IDS_PATH_UNUSABLE 306
#define IDS_CONFIG_NOT_MADE 307
#define IDS_VERSION_CAPTION 308
#define IDS_FILE_MISSING 309
#define IDS_CONFIG_IN_USE 310
#define IDS_TOOLTIP_PAUSED 311
#define IDS_TOOLTIP_CONFIG_BROKEN 312
#define IDS_TOOLTIP_PAUSED_CONFIG_BROKEN 313
#define IDS_CONFIG_LINE_BROKEN 314
#define IDS_CONFIG_UNREADABLE 315
