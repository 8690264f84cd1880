// Template ids of the settings pages; each moves to the page's own ids header when the page is built.
#pragma once
#define IDD_RECENT_FOLDERS_PAGE 117
#define IDD_FAVORITES_PAGE 118
#define IDD_SHORTCUT_PAGE 122
#define IDD_OTHER_PAGE 123
#define IDD_SPECIAL_PAGE 124
