// Tooltips, fonts and the small icon.
#include "common/WindowDecor.h"

#include <commctrl.h>

namespace {
TTTOOLINFOA ToolOf(HWND dialog, HWND control, HINSTANCE instance, const char* text) {
    TTTOOLINFOA tool = {};
    tool.cbSize = TTTOOLINFOA_V2_SIZE;  // 44 bytes: the record without its trailing parameter
    // TTF_IDISHWND makes uId the control's handle, and TTF_SUBCLASS lets the tooltip take the
    // control's mouse messages itself, so the dialog relays none.
    tool.uFlags = TTF_IDISHWND | TTF_SUBCLASS;
    tool.hwnd = dialog;
    tool.uId = reinterpret_cast<UINT_PTR>(control);
    tool.hinst = instance;
    tool.lpszText = const_cast<char*>(text);
    return tool;
}
}  // namespace

void CTooltips::Create(HWND dialog, HINSTANCE instance) {
    m_dialog = dialog;
    m_instance = instance;
    // TTS_ALWAYSTIP shows tips even while the dialog is inactive; the dialog is the owner, so the
    // tooltip is destroyed with it.
    m_tooltip = CreateWindowExA(0, TOOLTIPS_CLASSA, nullptr, TTS_ALWAYSTIP, CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT,
                                CW_USEDEFAULT, dialog, nullptr, instance, nullptr);
}

void CTooltips::CreateLater(HWND dialog, HINSTANCE instance) {
    m_dialog = dialog;
    m_instance = instance;
    m_holding = true;
}

void CTooltips::Attach() {
    // A second Attach, or one without CreateLater, does nothing.
    if (!m_holding) return;
    m_holding = false;
    // The tooltip window must exist before the held tools are sent to it; each held tool keeps its
    // own dialog and instance, because dialogs that share into this one add to the same list.
    Create(m_dialog, m_instance);
    for (const HeldTool& held : m_held) {
        TTTOOLINFOA tool = ToolOf(held.dialog, GetDlgItem(held.dialog, held.id), held.instance, held.text.c_str());
        SendMessageA(m_tooltip, TTM_ADDTOOLA, 0, reinterpret_cast<LPARAM>(&tool));
    }
    m_held.clear();
}

void CTooltips::Share(CTooltips& shared, HWND dialog, HINSTANCE instance) {
    m_dialog = dialog;
    m_instance = instance;
    m_owner = &shared;
}

void CTooltips::Add(int id, const char* text) {
    // The shared window's owner receives the tool, or its held list does, so the dialogs sharing
    // one window never make their own.
    CTooltips& owner = Owner();
    // Held by id: a control looked up only for its tool would cost the opening a server call.
    if (owner.m_holding) {
        // The text is copied because the caller's pointer may not live until Attach; a null text
        // is kept as an empty one.
        owner.m_held.push_back({m_dialog, id, m_instance, text != nullptr ? text : ""});
        return;
    }
    TTTOOLINFOA tool = ToolOf(m_dialog, GetDlgItem(m_dialog, id), m_instance, text);
    SendMessageA(owner.m_tooltip, TTM_ADDTOOLA, 0, reinterpret_cast<LPARAM>(&tool));
}

void CTooltips::Remove(int id) {
    CTooltips& owner = Owner();
    if (owner.m_holding) {
        auto& held = owner.m_held;
        for (auto it = held.begin(); it != held.end();)
            it = it->dialog == m_dialog && it->id == id ? held.erase(it) : it + 1;
        return;
    }
    // The tooltip finds the tool to delete by hwnd and uId, so no text is needed.
    TTTOOLINFOA tool = ToolOf(m_dialog, GetDlgItem(m_dialog, id), m_instance, nullptr);
    SendMessageA(owner.m_tooltip, TTM_DELTOOLA, 0, reinterpret_cast<LPARAM>(&tool));
}

UniqueFont MakePointFont(HWND window, int points, const char* face, int weight) {
    HDC dc = GetDC(window);
    LOGFONTA font = {};
    // A negative height asks for the character height in pixels: 9 points at 96 dots per inch give
    // -MulDiv(9, 96, 72) = -12.
    font.lfHeight = -MulDiv(points, GetDeviceCaps(dc, LOGPIXELSY), 72);
    ReleaseDC(window, dc);
    font.lfWeight = weight;
    font.lfCharSet = SHIFTJIS_CHARSET;
    font.lfPitchAndFamily = VARIABLE_PITCH;
    // A face name that is too long is cut to fit LF_FACESIZE, together with its zero.
    lstrcpynA(font.lfFaceName, face, LF_FACESIZE);
    return UniqueFont(CreateFontIndirectA(&font));
}

void SetSmallIcon(HWND window, HINSTANCE instance, WORD iconId) {
    HANDLE icon = LoadImageA(instance, MAKEINTRESOURCEA(iconId), IMAGE_ICON, GetSystemMetrics(SM_CXSMICON),
                             GetSystemMetrics(SM_CYSMICON), LR_SHARED);  // the module's: freed with it
    // When the icon is missing, the window keeps the icon it had.
    if (icon != nullptr) SendMessageA(window, WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(icon));
}
