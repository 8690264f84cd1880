// File display page (template 115).
#include "settings/FileDisplayPage.h"

#include "FileDisplayPageIds.h"
#include "common/RegistryKey.h"
#include "common/MessageBoxes.h"
#include "product/InstallContext.h"
#include "settings/PageTable.h"
#include "settings/SettingsTabs.h"
#include "settings/SettingsWindow.h"

namespace {

constexpr DWORD kMaxFileLimit = 999;

// The up-down holds 16 bits: a larger number would come back as another limit, 65536 as "unlimited".
const PageValue kValues[] = {
    {"FileNum", IDC_FILEDISP_SPIN, ValueKind::kUpDown, 500, kMaxFileLimit},
    {"FileUpside", IDC_FILEDISP_UPSIDE, ValueKind::kCheck, 0},
    {"FHistory", IDC_FILEDISP_HISTORY, ValueKind::kCheck, 1},
    {"FTogether", IDC_FILEDISP_TOGETHER, ValueKind::kCheck, 0},
    {"More", IDC_FILEDISP_MORE, ValueKind::kCheck, 1},
};

}  // namespace

CFileDisplayPage::CFileDisplayPage(const PageArgs& args) {
    if (!InsertTabAndCreate(args, DialogProc)) return;
    m_controls.UpDownSetRange(IDC_FILEDISP_SPIN, 0, kMaxFileLimit);
    m_controls.UpDownSetBuddy(IDC_FILEDISP_SPIN, IDC_FILEDISP_NUM);
    CreateTooltips();
    AddTool(IDC_FILEDISP_HISTORY,
            "メニュー選択による起動、コンテキストメニュー表示時にそのファイルを含むフォルダの履歴を取ります");
    AddTool(IDC_FILEDISP_TOGETHER, "出すメニュー項目を少なくするため作りました");

    LoadValues(args.settings, kValues);
    SetFontWhenShown(IDC_FILEDISP_NUM, 14, "ＭＳ ゴシック");
}

COLORREF CFileDisplayPage::LabelColor(int id) const {
    if (id == IDC_FILEDISP_NUM_NOTE) return RGB(0, 0, 255);
    if (id == IDC_FILEDISP_ZERO_NOTE) return RGB(255, 0, 0);
    if (id == IDC_FILEDISP_OPEN_NOTE) return RGB(128, 0, 0);
    return GetSysColor(COLOR_WINDOWTEXT);
}

bool CFileDisplayPage::Validate() {
    // The up-down answers its last good position with a flag in the high word when the number field
    // holds something it cannot take (above 999); that answer must never be saved as a limit. Some
    // up-downs take an empty field for 0, which would pass as "unlimited": it is refused the same way.
    DWORD answer = static_cast<DWORD>(m_controls.UpDownPos(IDC_FILEDISP_SPIN));
    if (HIWORD(answer) != 0 || GetWindowTextLengthA(m_controls.Item(IDC_FILEDISP_NUM)) == 0)
        return Refuse("ファイル数には 0 から 999 までの数を指定してください");
    if (LOWORD(answer) == 0 && SettingsWindow().Context().windowsKind == kWindows2000)
        return Refuse("Windows2000 の場合障害があるので無制限の指定はできません");
    return true;
}

bool CFileDisplayPage::Refuse(const char* message) {
    SettingsWindow().Tabs().SelectPage(kTabFileDisplay);
    SetFocus(m_controls.Item(IDC_FILEDISP_NUM));
    m_controls.EditSelect(IDC_FILEDISP_NUM, 0, 1);
    ErrorBox(SettingsWindow().Window(), message);
    return false;
}

void CFileDisplayPage::WriteDefaults(const CInstallContext&, CRegistryKey& settings) { WriteTableDefaults(settings, kValues); }
