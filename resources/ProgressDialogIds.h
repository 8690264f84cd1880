// Progress dialog (template 131).
#pragma once
#define IDD_PROGRESS 131
#define IDC_PROGRESS_ICON 1200
#define IDC_PROGRESS_BAR 1220
