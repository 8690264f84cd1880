// Version window (template 133).
#include "about/AboutDialog.h"

#include <shellapi.h>

#include "AboutDialogIds.h"
#include "AppIds.h"
#include "common/ErrorReport.h"
#include "common/Ole.h"
#include "common/Shell.h"
#include "common/Text.h"
#include "product/ProductNames.h"

namespace {
// Placeholders of the project's own; neither address is real (the .example domain is reserved).
const char kMailLink[] = "mailto:support@corvane.example";
const char kHomePage[] = "http://www.corvane.example/";
}  // namespace

CAboutDialog::CAboutDialog(HINSTANCE instance) {
    if (!CreateFromTemplate(instance, IDD_ABOUT, nullptr, DialogProc)) return;
    char version[16];
    if (!Format(version, "Ver.%s", kProgramVersion)) version[0] = '\0';  // the version always fits
    m_controls.SetText(IDC_ABOUT_VERSION, version);

    m_tooltips.Create(m_window, instance);
    m_tooltips.Add(IDC_ABOUT_CREDIT, "私の詳細は秘密です");
    m_tooltips.Add(IDC_ABOUT_MAIL, "ダブルクリックすると作者にメールが送れます");
    m_tooltips.Add(IDC_ABOUT_HOME_PAGE, "ダブルクリックするとホームページに飛びます");

    m_nameFont = MakePointFont(m_window, 18, "ＭＳ Ｐゴシック");
    m_versionFont = MakePointFont(m_window, 13, "ＭＳ Ｐゴシック");
    m_controls.SetFont(IDC_ABOUT_NAME, m_nameFont.Get(), true);
    m_controls.SetFont(IDC_ABOUT_VERSION, m_versionFont.Get(), true);
    SetSmallIcon(m_window, instance, IDI_PRODUCT);
}

CAboutDialog::~CAboutDialog() {
    // The window goes before the fonts it uses.
    DestroyNow();
    for (UniqueFont* font : {&m_nameFont, &m_versionFont}) {
        if (*font) CheckCall(DeleteObject(font->Release()), "DeleteObject");
    }
}

INT_PTR CAboutDialog::OnMessage(UINT msg, WPARAM wp, LPARAM lp) {
    if (msg == WM_CLOSE) {
        PostQuitMessage(0);
        return TRUE;
    }
    return CDialogClass::OnMessage(msg, wp, lp);
}

INT_PTR CAboutDialog::OnCommand(int id, int code) {
    switch (id) {
    case IDC_ABOUT_MAIL:
    case IDC_ABOUT_HOME_PAGE:
        // A single click on a link does nothing; the notification code of a double click is also the
        // show command SW_SHOWNORMAL.
        if (code != STN_DBLCLK) return 1;
        NeedOle();  // a mail or web link may open through a COM handler
        ShellExecuteVerb(m_window, "open", id == IDC_ABOUT_MAIL ? kMailLink : kHomePage, nullptr, nullptr, code);
        return 0;
    case IDC_ABOUT_OK: PostQuitMessage(0); return 0;
    default: return 1;
    }
}

COLORREF CAboutDialog::LabelColor(int id) const {
    switch (id) {
    case IDC_ABOUT_DESCRIPTION: return RGB(0, 128, 0);
    case IDC_ABOUT_CREDIT:
    case IDC_ABOUT_MAIL:
    case IDC_ABOUT_HOME_PAGE: return RGB(0, 0, 255);
    default: return GetSysColor(COLOR_WINDOWTEXT);
    }
}

void RunAboutDialog(HINSTANCE instance) { RunTopLevelWindow(new CAboutDialog(instance)); }
