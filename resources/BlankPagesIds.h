// Template ids of the settings pages; each moves to the page's own ids header when the page is built.
#pragma once
#define IDD_RECENT_FOLDERS_PAGE 117
#define IDD_FAVORITES_PAGE 118
