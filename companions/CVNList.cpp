// CVNList: Explorer's context-menu entry for Corvane. It adds "Corvane メニュー" to the menu of folders
// and drives and, when chosen, starts CVNMain.exe (next to this DLL) with the clicked path.
// The setup program writes the COM registration itself, so the DLL only needs the two entry points the
// shell calls: DllGetClassObject and DllCanUnloadNow.
#include <windows.h>
#include <shlobj.h>
#include <shellapi.h>

#include <cstring>
#include <new>

#include "common/Text.h"

namespace {

// {5B1C7A40-3E2D-4F61-8A9B-2C4D6E8F0A13}
const CLSID kClsidCorvaneMenu = {0x5b1c7a40, 0x3e2d, 0x4f61, {0x8a, 0x9b, 0x2c, 0x4d, 0x6e, 0x8f, 0x0a, 0x13}};

const char kMenuText[] = "Corvane メニュー(&V)";
const char kHelpText[] = "Corvane のメニューでこのフォルダーを開きます";
const char kVerb[] = "corvane";
const UINT kCmdOpen = 0;

HMODULE g_module = nullptr;
LONG g_objects = 0;  // live extension objects
LONG g_locks = 0;    // IClassFactory::LockServer count

// Copies src into dst of size cch, never overflowing; returns false if it had to cut.
bool CopyBounded(char* dst, size_t cch, const char* src) {
    if (!dst || cch == 0) return false;
    int n = FormatText(dst, cch, "%s", src);
    return n >= 0 && (size_t)n < cch;
}

// Folder of this DLL with trailing backslash. Character-wise, since 0x5C can be a trail byte in 932.
bool ModuleFolder(char* out, size_t cch) {
    char path[MAX_PATH];
    DWORD len = GetModuleFileNameA(g_module, path, sizeof path);
    if (len == 0 || len >= sizeof path) return false;
    char* afterSlash = nullptr;
    for (char* p = path; *p; p = CharNextA(p))
        if (*p == '\\' || *p == '/') afterSlash = p + 1;
    if (!afterSlash) return false;
    *afterSlash = '\0';
    return CopyBounded(out, cch, path);
}

class CorvaneMenu : public IShellExtInit, public IContextMenu {
public:
    CorvaneMenu() { InterlockedIncrement(&g_objects); }
    virtual ~CorvaneMenu() { InterlockedDecrement(&g_objects); }

    // IUnknown
    STDMETHODIMP QueryInterface(REFIID riid, void** ppv) override {
        if (!ppv) return E_POINTER;
        if (IsEqualIID(riid, IID_IUnknown) || IsEqualIID(riid, IID_IShellExtInit))
            *ppv = static_cast<IShellExtInit*>(this);
        else if (IsEqualIID(riid, IID_IContextMenu))
            *ppv = static_cast<IContextMenu*>(this);
        else {
            *ppv = nullptr;
            return E_NOINTERFACE;
        }
        AddRef();
        return S_OK;
    }
    STDMETHODIMP_(ULONG) AddRef() override { return (ULONG)InterlockedIncrement(&refs_); }
    STDMETHODIMP_(ULONG) Release() override {
        LONG r = InterlockedDecrement(&refs_);
        if (r == 0) delete this;
        return (ULONG)r;
    }

    // IShellExtInit: remember the first selected item; for the background of a folder window there is
    // no selection, so the folder itself is taken.
    STDMETHODIMP Initialize(PCIDLIST_ABSOLUTE folder, IDataObject* data, HKEY) override {
        path_[0] = '\0';
        if (data) {
            FORMATETC fmt = {CF_HDROP, nullptr, DVASPECT_CONTENT, -1, TYMED_HGLOBAL};
            STGMEDIUM medium;
            if (FAILED(data->GetData(&fmt, &medium))) return E_INVALIDARG;
            HDROP drop = (HDROP)GlobalLock(medium.hGlobal);
            UINT got = 0;
            if (drop && DragQueryFileA(drop, 0xFFFFFFFF, nullptr, 0) > 0)
                got = DragQueryFileA(drop, 0, path_, sizeof path_);
            if (drop) GlobalUnlock(medium.hGlobal);
            ReleaseStgMedium(&medium);
            if (got == 0 || got >= sizeof path_) {
                path_[0] = '\0';
                return E_INVALIDARG;
            }
            return S_OK;
        }
        if (folder && SHGetPathFromIDListA(folder, path_)) return S_OK;
        path_[0] = '\0';
        return E_INVALIDARG;
    }

    // IContextMenu
    STDMETHODIMP QueryContextMenu(HMENU menu, UINT index, UINT idFirst, UINT idLast, UINT flags) override {
        if ((flags & CMF_DEFAULTONLY) || idFirst > idLast) return MAKE_HRESULT(SEVERITY_SUCCESS, 0, 0);
        if (!InsertMenuA(menu, index, MF_BYPOSITION | MF_STRING, idFirst + kCmdOpen, kMenuText))
            return HRESULT_FROM_WIN32(GetLastError());
        // The count of ids used, i.e. highest offset + 1.
        return MAKE_HRESULT(SEVERITY_SUCCESS, 0, kCmdOpen + 1);
    }

    STDMETHODIMP InvokeCommand(CMINVOKECOMMANDINFO* ici) override {
        if (!ici) return E_INVALIDARG;
        if (HIWORD((ULONG_PTR)ici->lpVerb) != 0) {
            if (lstrcmpiA(ici->lpVerb, kVerb) != 0) return E_FAIL;
        } else if (LOWORD((ULONG_PTR)ici->lpVerb) != kCmdOpen) {
            return E_INVALIDARG;
        }
        char folder[MAX_PATH], exe[MAX_PATH], args[MAX_PATH + 3];
        if (!ModuleFolder(folder, sizeof folder)) return E_FAIL;
        int n = FormatText(exe, sizeof exe, "%sCVNMain.exe", folder);
        if (n < 0 || (size_t)n >= sizeof exe) return E_FAIL;
        // Without a path (nothing was initialised) CVNMain shows its drive list.
        const char* params = nullptr;
        if (path_[0]) {
            n = FormatText(args, sizeof args, "\"%s\"", path_);
            if (n < 0 || (size_t)n >= sizeof args) return E_FAIL;
            params = args;
        }
        INT_PTR r =
            (INT_PTR)ShellExecuteA(ici->hwnd, "open", exe, params, folder, ici->nShow ? ici->nShow : SW_SHOWNORMAL);
        return r > 32 ? S_OK : E_FAIL;
    }

    STDMETHODIMP GetCommandString(UINT_PTR id, UINT type, UINT*, LPSTR name, UINT cch) override {
        if (id != kCmdOpen) return E_INVALIDARG;
        switch (type) {
        case GCS_HELPTEXTA: return CopyBounded(name, cch, kHelpText) ? S_OK : E_OUTOFMEMORY;
        case GCS_VERBA: return CopyBounded(name, cch, kVerb) ? S_OK : E_OUTOFMEMORY;
        case GCS_HELPTEXTW:
        case GCS_VERBW: {
            // Our literals are code page 932 whatever the system's code page is.
            const char* text = type == GCS_HELPTEXTW ? kHelpText : kVerb;
            if (!name || cch == 0) return E_INVALIDARG;
            return MultiByteToWideChar(932, 0, text, -1, (LPWSTR)name, (int)cch) ? S_OK : E_OUTOFMEMORY;
        }
        case GCS_VALIDATEA:
        case GCS_VALIDATEW: return S_OK;
        }
        return E_INVALIDARG;
    }

private:
    LONG refs_ = 1;
    char path_[MAX_PATH] = {};
};

class Factory : public IClassFactory {
public:
    STDMETHODIMP QueryInterface(REFIID riid, void** ppv) override {
        if (!ppv) return E_POINTER;
        if (IsEqualIID(riid, IID_IUnknown) || IsEqualIID(riid, IID_IClassFactory)) {
            *ppv = static_cast<IClassFactory*>(this);
            AddRef();
            return S_OK;
        }
        *ppv = nullptr;
        return E_NOINTERFACE;
    }
    // One static factory for the life of the DLL; its references are counted as locks so that
    // DllCanUnloadNow stays honest while the shell holds it.
    STDMETHODIMP_(ULONG) AddRef() override { return (ULONG)InterlockedIncrement(&g_locks) + 1; }
    STDMETHODIMP_(ULONG) Release() override { return (ULONG)InterlockedDecrement(&g_locks) + 1; }

    STDMETHODIMP CreateInstance(IUnknown* outer, REFIID riid, void** ppv) override {
        if (!ppv) return E_POINTER;
        *ppv = nullptr;
        if (outer) return CLASS_E_NOAGGREGATION;
        CorvaneMenu* obj = new (std::nothrow) CorvaneMenu();
        if (!obj) return E_OUTOFMEMORY;
        HRESULT hr = obj->QueryInterface(riid, ppv);
        obj->Release();
        return hr;
    }
    STDMETHODIMP LockServer(BOOL lock) override {
        if (lock)
            InterlockedIncrement(&g_locks);
        else
            InterlockedDecrement(&g_locks);
        return S_OK;
    }
};

Factory g_factory;

}  // namespace

extern "C" BOOL WINAPI DllMain(HINSTANCE inst, DWORD reason, LPVOID) {
    if (reason == DLL_PROCESS_ATTACH) {
        g_module = inst;
        DisableThreadLibraryCalls(inst);
    }
    return TRUE;
}

extern "C" HRESULT WINAPI DllGetClassObject(REFCLSID clsid, REFIID riid, void** ppv) {
    if (!ppv) return E_POINTER;
    *ppv = nullptr;
    if (!IsEqualCLSID(clsid, kClsidCorvaneMenu)) return CLASS_E_CLASSNOTAVAILABLE;
    return g_factory.QueryInterface(riid, ppv);
}

extern "C" HRESULT WINAPI DllCanUnloadNow() { return (g_objects == 0 && g_locks == 0) ? S_OK : S_FALSE; }
