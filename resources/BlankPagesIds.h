// Template ids of the settings pages; each moves to the page's own ids header when the page is built.
#pragma once
#define IDD_MENU_DISPLAY_PAGE 113
#define IDD_DRIVE_MENU_PAGE 114
#define IDD_FILE_DISPLAY_PAGE 115
#define IDD_FILE_OPERATION_PAGE 116
#define IDD_FILER_LAUNCH_PAGE 119
#define IDD_COMMAND_KEYS_PAGE 120
#define IDD_SUSIE_PLUGIN_PAGE 121
#define IDD_SHORTCUT_PAGE 122
#define IDD_OTHER_PAGE 123
#define IDD_SPECIAL_PAGE 124
#define IDD_PREVIEW_PAGE 136
