// Shortcut creation through IShellLinkA and IPersistFile.
#include "product/Shortcut.h"

#include <windows.h>
#include <shlobj.h>

#include "common/Handles.h"
#include "common/MessageBoxes.h"
#include "common/Ole.h"
#include "common/Text.h"

namespace {

bool MayReplace(const char* linkPath) {
    if (GetFileAttributesA(linkPath) == INVALID_FILE_ATTRIBUTES) return true;
    char question[320];
    if (!Format(question, "%s を置き換えますか", linkPath)) return false;
    return QuestionBox(question) == IDYES;
}

}  // namespace

bool MakeShortcut(const char* linkPath, const char* workingDir, const char* target, const char* arguments,
                  bool askBeforeReplacing) {
    if (askBeforeReplacing && !MayReplace(linkPath)) return true;
    CComPtr<IShellLinkA> link;
    if (FAILED(CreateOleInstance(CLSID_ShellLink, CLSCTX_INPROC_SERVER, IID_IShellLinkA, link.Out()))) return false;
    if (FAILED(link->SetWorkingDirectory(workingDir)) || FAILED(link->SetPath(target)) ||
        FAILED(link->SetArguments(arguments)))
        return false;
    CComPtr<IPersistFile> file;  // declared after the link, so released before it
    if (FAILED(link->QueryInterface(IID_IPersistFile, file.Out()))) return false;
    // IPersistFile takes only UTF-16; the path is in the ANSI code page like every text of the program.
    WCHAR widePath[260];
    if (MultiByteToWideChar(CP_ACP, 0, linkPath, -1, widePath, 260) == 0) return false;
    return SUCCEEDED(file->Save(widePath, TRUE));
}
