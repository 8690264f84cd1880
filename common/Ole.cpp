// OLE on first need.
#include "common/Ole.h"

#include "common/SystemLibrary.h"

namespace {
using OleInitializeCall = HRESULT(WINAPI*)(LPVOID);
using OleUninitializeCall = void(WINAPI*)();
using CoCreateInstanceCall = HRESULT(WINAPI*)(REFCLSID, LPUNKNOWN, DWORD, REFIID, LPVOID*);

// One record per process: whether NeedOle has run, whether OLE started, and the two ole32
// functions used after the start.
struct {
    bool tried = false;
    bool started = false;
    OleUninitializeCall uninitialize = nullptr;
    CoCreateInstanceCall createInstance = nullptr;
} g_ole;
}  // namespace

bool NeedOle() {
    // Later calls repeat the first call's answer without trying again, also after a failure.
    if (g_ole.tried) return g_ole.started;
    g_ole.tried = true;
    auto initialize = SystemFunctionOf<OleInitializeCall>("ole32.dll", "OleInitialize");
    g_ole.uninitialize = SystemFunctionOf<OleUninitializeCall>("ole32.dll", "OleUninitialize");
    g_ole.createInstance = SystemFunctionOf<CoCreateInstanceCall>("ole32.dll", "CoCreateInstance");
    if (initialize == nullptr || g_ole.uninitialize == nullptr || g_ole.createInstance == nullptr) return false;
    // S_FALSE (already started on this thread, as in the tests) also counts and is ended the same way.
    g_ole.started = SUCCEEDED(initialize(nullptr));
    return g_ole.started;
}

void EndOle() {
    // started turns false while tried stays true, so every later NeedOle returns false and OLE is
    // not started again.
    if (!g_ole.started) return;
    g_ole.uninitialize();
    g_ole.started = false;
}

HRESULT CreateOleInstance(REFCLSID type, DWORD context, REFIID interfaceId, void** object) {
    *object = nullptr;
    // *object is already null here, so a caller sees null whenever OLE could not be started.
    if (!NeedOle()) return E_FAIL;
    return g_ole.createInstance(type, nullptr, context, interfaceId, object);
}
