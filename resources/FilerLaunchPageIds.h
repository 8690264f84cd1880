// Filer launch page (template 119). The group box and the three radio buttons are consecutive.
#pragma once
#define IDD_FILER_LAUNCH_PAGE 119
#define IDC_FILER_NOTE 1090
#define IDC_FILER_LIST 1091
#define IDC_FILER_STANDARD 1092
#define IDC_FILER_GROUP 1093
#define IDC_FILER_FOLDER 1094
#define IDC_FILER_EXPLORER 1095
#define IDC_FILER_COMMAND_CHOICE 1096
#define IDC_FILER_CLEAR 1097
#define IDC_FILER_BROWSE 1098
#define IDC_FILER_COMMAND_LABEL 1099
#define IDC_FILER_COMMAND 1100
