// Icon resources shared by the program's windows.
#pragma once
#define IDI_SETUP 101       // the setup program: install window, progress dialog
#define IDI_DOWN 102        // arrow down, "move down" buttons
#define IDI_UP 103          // arrow up, "move up" buttons
#define IDI_POINT_DOWN 104  // hand pointing down, the editor's move-between-lists button
#define IDI_PRODUCT 105     // the product: settings window, editor, about box
