// The page framework shared by every settings page.
#include "settings/SettingsPage.h"

#include "common/ErrorReport.h"

CSettingsPage::~CSettingsPage() {
    if (m_window != nullptr) CheckCall(DestroyWindow(m_window), "DestroyWindow");
}

void CSettingsPage::InsertTabAndCreate(const PageArgs& args, DLGPROC procedure) {
    m_instance = args.instance;
    TCITEMA item = {};
    item.mask = TCIF_TEXT;
    item.pszText = const_cast<char*>(args.caption);
    SendMessageA(args.tabControl, TCM_INSERTITEMA, args.tabIndex, reinterpret_cast<LPARAM>(&item));
    m_window = CreateDialogParamA(args.instance, MAKEINTRESOURCEA(args.templateId), args.tabControl, procedure, 0);
    m_controls.Attach(m_window);
}

INT_PTR CSettingsPage::OnMessage(UINT msg, WPARAM wp, LPARAM lp) {
    switch (msg) {
    case WM_COMMAND: return OnCommand(LOWORD(wp), HIWORD(wp));
    case WM_CTLCOLORSTATIC: {
        if (!ColoursLabels()) return 0;
        HDC dc = reinterpret_cast<HDC>(wp);
        SetBkColor(dc, GetSysColor(COLOR_BTNFACE));
        SetTextColor(dc, LabelColor(GetDlgCtrlID(reinterpret_cast<HWND>(lp))));
        return reinterpret_cast<INT_PTR>(GetSysColorBrush(COLOR_BTNFACE));
    }
    default: return 0;
    }
}

void CSettingsPage::CreateTooltips(HINSTANCE instance) {
    m_tooltip = CreateWindowExA(0, TOOLTIPS_CLASSA, nullptr, TTS_ALWAYSTIP, CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT,
                                CW_USEDEFAULT, m_window, nullptr, instance, nullptr);
}

namespace {
TTTOOLINFOA ToolOf(HWND dialog, HWND control, HINSTANCE instance, const char* text) {
    TTTOOLINFOA tool = {};
    tool.cbSize = TTTOOLINFOA_V2_SIZE;  // 44 bytes: the record without its trailing parameter
    tool.uFlags = TTF_IDISHWND | TTF_SUBCLASS;
    tool.hwnd = dialog;
    tool.uId = reinterpret_cast<UINT_PTR>(control);
    tool.hinst = instance;
    tool.lpszText = const_cast<char*>(text);
    return tool;
}
}  // namespace

void CSettingsPage::AddTool(int id, const char* text) {
    TTTOOLINFOA tool = ToolOf(m_window, m_controls.Item(id), m_instance, text);
    SendMessageA(m_tooltip, TTM_ADDTOOLA, 0, reinterpret_cast<LPARAM>(&tool));
}

void CSettingsPage::RemoveTool(int id) {
    TTTOOLINFOA tool = ToolOf(m_window, m_controls.Item(id), m_instance, nullptr);
    SendMessageA(m_tooltip, TTM_DELTOOLA, 0, reinterpret_cast<LPARAM>(&tool));
}

HFONT CSettingsPage::MakeFont(int points, const char* face) {
    HDC dc = GetDC(m_window);
    LOGFONTA font = {};
    font.lfHeight = -MulDiv(points, GetDeviceCaps(dc, LOGPIXELSY), 72);
    ReleaseDC(m_window, dc);
    font.lfCharSet = SHIFTJIS_CHARSET;
    font.lfPitchAndFamily = VARIABLE_PITCH;
    lstrcpynA(font.lfFaceName, face, LF_FACESIZE);
    m_font.Reset(CreateFontIndirectA(&font));
    return m_font.Get();
}
