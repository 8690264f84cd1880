// Blank settings page.
#include "settings/BlankPage.h"

#include "common/WindowLoop.h"

// Inserts the page's tab and creates its dialog through EmptyDialogProc, with nothing else to set
// up.
CBlankPage::CBlankPage(const PageArgs& args) { InsertTabAndCreate(args, EmptyDialogProc); }
