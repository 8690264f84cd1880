// File display page (template 115).
#include "settings/FileDisplayPage.h"

#include "FileDisplayPageIds.h"
#include "common/MessageBoxes.h"
#include "common/RegistryKey.h"
#include "product/InstallContext.h"
#include "settings/PageTable.h"
#include "settings/SettingsTabs.h"
#include "settings/SettingsWindow.h"

namespace {

constexpr DWORD kMaxFileLimit = 999;
constexpr DWORD kDefaultFileLimit = 500;
constexpr bool kDefaultUpside = false;
constexpr bool kDefaultHistory = true;
constexpr bool kDefaultTogether = false;
constexpr bool kDefaultMore = true;

}  // namespace

CFileDisplayPage::CFileDisplayPage(const PageArgs& args) {
    if (!InsertTabAndCreate(args, DialogProc)) return;
    m_controls.UpDownSetRange(IDC_FILEDISP_SPIN, 0, kMaxFileLimit);
    m_controls.UpDownSetBuddy(IDC_FILEDISP_SPIN, IDC_FILEDISP_NUM);
    CreateTooltips();
    AddTool(IDC_FILEDISP_HISTORY,
            "メニュー選択による起動、コンテキストメニュー表示時にそのファイルを含むフォルダの履歴を取ります");
    AddTool(IDC_FILEDISP_TOGETHER, "出すメニュー項目を少なくするため作りました");

    DWORD fileLimit = kDefaultFileLimit;
    bool upside = kDefaultUpside;
    bool history = kDefaultHistory;
    bool together = kDefaultTogether;
    bool more = kDefaultMore;
    args.settings.ReadNumber("FileNum", fileLimit);
    // The up-down holds 16 bits: a larger number would come back as another limit, 65536 as "unlimited".
    if (fileLimit > kMaxFileLimit) fileLimit = kDefaultFileLimit;
    args.settings.ReadFlag("FileUpside", upside);
    args.settings.ReadFlag("FHistory", history);
    args.settings.ReadFlag("FTogether", together);
    args.settings.ReadFlag("More", more);
    Show(fileLimit, upside, history, together, more);
    SetFontWhenShown(IDC_FILEDISP_NUM, 14, "ＭＳ ゴシック");
}

void CFileDisplayPage::Show(DWORD fileLimit, bool upside, bool history, bool together, bool more) {
    m_controls.UpDownSetPos(IDC_FILEDISP_SPIN, static_cast<int>(fileLimit));
    m_controls.SetCheck(IDC_FILEDISP_UPSIDE, upside);
    m_controls.SetCheck(IDC_FILEDISP_HISTORY, history);
    m_controls.SetCheck(IDC_FILEDISP_TOGETHER, together);
    m_controls.SetCheck(IDC_FILEDISP_MORE, more);
}

void CFileDisplayPage::SetDefaults() {
    Show(kDefaultFileLimit, kDefaultUpside, kDefaultHistory, kDefaultTogether, kDefaultMore);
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

void CFileDisplayPage::Save(CRegistryKey& settings) {
    settings.WriteNumber("FileNum", LOWORD(m_controls.UpDownPos(IDC_FILEDISP_SPIN)));
    settings.WriteFlag("FileUpside", m_controls.IsChecked(IDC_FILEDISP_UPSIDE));
    settings.WriteFlag("FHistory", m_controls.IsChecked(IDC_FILEDISP_HISTORY));
    settings.WriteFlag("FTogether", m_controls.IsChecked(IDC_FILEDISP_TOGETHER));
    settings.WriteFlag("More", m_controls.IsChecked(IDC_FILEDISP_MORE));
}
