// Drive menu page (template 114).
#include "settings/DriveMenuPage.h"

#include <shellapi.h>
#include <winnetwk.h>

#include <cstring>

#include "AppIds.h"
#include "DriveMenuPageIds.h"
#include "common/ErrorReport.h"
#include "common/MessageBoxes.h"
#include "common/Ole.h"
#include "common/Path.h"
#include "common/RegistryKey.h"
#include "common/Shell.h"
#include "common/SystemLibrary.h"
#include "common/Text.h"

namespace {
constexpr COLORREF kDarkRed = RGB(128, 0, 0);
constexpr int kMaxDrives = 26;

const char kOrderValue[] = "Drive";  // the letters of the drive menu, in its order
const PageValue kValues[] = {
    {"DrvOther", IDC_DRIVES_OTHER, ValueKind::kCheck, 1},
};

// The label of a fixed, CD-ROM or RAM drive; empty when it cannot be read. An empty CD-ROM drive must
// not bring up the system's "not ready" box.
void VolumeLabel(const char* root, char (&label)[260]) {
    label[0] = '\0';
    UINT oldMode = SetErrorMode(SEM_FAILCRITICALERRORS);
    if (!GetVolumeInformationA(root, label, sizeof label, nullptr, nullptr, nullptr, nullptr, 0)) label[0] = '\0';
    SetErrorMode(oldMode);
}

// The present drives' letters in the system's order, lower-case, with their types; a drive whose type
// cannot be told is named in a box and left out. Returns how many there are.
int FindPresentDrives(HWND owner, char (&letters)[kMaxDrives + 1], UINT (&types)[kMaxDrives]) {
    char roots[kMaxDrives * 4 + 1] = "";
    DWORD length = GetLogicalDriveStringsA(sizeof roots, roots);
    // A result larger than the buffer means nothing was written: no drives rather than a guess.
    if (!CheckCall(length, "GetLogicalDriveStrings") || length >= sizeof roots) roots[0] = '\0';
    CharLowerBuffA(roots, sizeof roots);
    int present = 0;
    letters[0] = '\0';
    for (const char* root = roots; *root != '\0' && present < kMaxDrives; root += lstrlenA(root) + 1) {
        UINT type = GetDriveTypeA(root);
        if (type == DRIVE_UNKNOWN || type == DRIVE_NO_ROOT_DIR) {
            ErrorBox(owner, "DRIVE_UNKNOWN or DRIVE_NO_ROOT_DIR");
            continue;
        }
        types[present] = type;
        letters[present++] = root[0];
        letters[present] = '\0';
    }
    return present;
}

void NetworkDescription(char letter, char (&description)[260]) {
    description[0] = '\0';
    char local[3] = {letter, ':', '\0'};
    char remote[260] = "";
    DWORD size = sizeof remote;
    auto connection = SystemFunctionOf<DWORD(WINAPI*)(LPCSTR, LPSTR, LPDWORD)>("mpr.dll", "WNetGetConnectionA");
    if (connection == nullptr || connection(local, remote, &size) != NO_ERROR) return;
    DescribeShare(remote, description);
}
}  // namespace

void KeepDriveLetters(char (&order)[27]) {
    size_t kept = 0;
    for (const char* at = order; *at != '\0'; at = NextChar(at)) {
        char letter = *at;
        if (letter >= 'A' && letter <= 'Z') letter = static_cast<char>(letter - 'A' + 'a');
        if (IsSingleByteAt(at) && letter >= 'a' && letter <= 'z') order[kept++] = letter;  // behind at
    }
    order[kept] = '\0';
}

void DescribeShare(const char* remoteName, char (&description)[260]) {
    description[0] = '\0';
    int last = LastPosOfChar(remoteName, '\\');
    if (last < 3) return;
    // "\\server\share": the share after the last backslash, the server path between "\\" and it.
    char server[260];
    if (!Copy(server, remoteName + 2)) return;
    server[last - 2] = '\0';
    if (!Format(description, "%s in %s", remoteName + last + 1, server)) description[0] = '\0';
}

CDriveMenuPage::CDriveMenuPage(const PageArgs& args) {
    static const PageCommand commands[] = {
        {IDC_DRIVES_ALL, LBN_SELCHANGE, &CDriveMenuPage::OnAllSelection},
        {IDC_DRIVES_SELECTED, LBN_SELCHANGE, &CDriveMenuPage::OnSelectedSelection},
        {IDC_DRIVES_COPY, BN_CLICKED, &CDriveMenuPage::CopySelected},
        {IDC_DRIVES_COPY_ALL, BN_CLICKED, &CDriveMenuPage::CopyAll},
        {IDC_DRIVES_UP, BN_CLICKED, &CDriveMenuPage::MoveUp},
        {IDC_DRIVES_DOWN, BN_CLICKED, &CDriveMenuPage::MoveDown},
        {IDC_DRIVES_DELETE, BN_CLICKED, &CDriveMenuPage::DeleteSelected},
    };
    SetCommands(commands);
    if (!InsertTabAndCreate(args, DialogProc)) return;
    CreateTooltips();
    AddTool(IDC_DRIVES_ALL, "内容は不変です");
    AddTool(IDC_DRIVES_SELECTED, "ドライブメニュー自体を表しています");
    AddTool(IDC_DRIVES_COPY, "左の選択したドライブを右にコピーします");
    AddTool(IDC_DRIVES_COPY_ALL, "全てのドライブを右にコピーします");
    AddTool(IDC_DRIVES_UP, "右側のドライブを上に移動します");
    AddTool(IDC_DRIVES_DOWN, "右側のドライブを下に移動します");
    AddTool(IDC_DRIVES_DELETE, "上のドライブを削除します");
    AddTool(IDC_DRIVES_OTHER, "再起動せずドライブが接続できる場合はチェックしてください");

    // A stored order that is missing, of another type or longer than 26 letters gives the present drives,
    // which are then looked for at once; otherwise only when the page is first shown, as asking the
    // system for each drive's type is a round trip to its drive services.
    if (!args.settings.ReadText(kOrderValue, sizeof m_driveOrder, m_driveOrder)) {
        EnumerateDrives();
        if (!Copy(m_driveOrder, m_present)) m_driveOrder[0] = '\0';  // 26 letters at most: always fits
    }
    KeepDriveLetters(m_driveOrder);
    FillSelected(m_driveOrder);
    LoadValues(args.settings, kValues);
}

CDriveMenuPage::~CDriveMenuPage() {
    for (int i = 0; i < m_drives.Count(); ++i) {
        if (m_drives.Tag(i) != 0) DestroyIcon(reinterpret_cast<HICON>(m_drives.Tag(i)));
    }
}

void CDriveMenuPage::EnumerateDrives() {
    int present = FindPresentDrives(m_window, m_present, m_types);
    m_enumerated = true;
    m_drives.Clear();
    for (int i = 0; i < present; ++i) {
        char line[4] = {m_present[i], ':', '\0', '\0'};
        m_drives.AddWithTag(line, 0);  // the description and the icon come when the page is first shown
    }
}

void CDriveMenuPage::WriteDefaults(const CInstallContext&, CRegistryKey& settings) {
    // The defaults list every present drive, in the system's order, as CopyAll lists them.
    char present[kMaxDrives + 1];
    UINT types[kMaxDrives];
    FindPresentDrives(nullptr, present, types);
    settings.WriteText(kOrderValue, present);
    WriteTableDefaults(settings, kValues);
}

void CDriveMenuPage::LoadDetails() {
    // Each label, share name and icon is a request to the system's drive services, and the shell builds
    // its whole image list on the first icon it is asked for: together they cost more than the rest of
    // the window's opening, and only a page that is seen needs them, or the arrows of its buttons.
    if (m_detailsLoaded) return;
    m_detailsLoaded = true;
    ShowDrives();
    m_controls.ButtonSetIcon(IDC_DRIVES_UP, LoadIconA(m_instance, MAKEINTRESOURCEA(IDI_UP)));
    m_controls.ButtonSetIcon(IDC_DRIVES_DOWN, LoadIconA(m_instance, MAKEINTRESOURCEA(IDI_DOWN)));
    NeedOle();  // a drive's icon may come from a shell extension
    for (int i = 0; i < m_drives.Count(); ++i) {
        char root[4] = {m_present[i], ':', '\\', '\0'};
        if (m_types[i] != DRIVE_REMOVABLE) {  // a floppy's disk is not read
            char description[260] = "";
            if (m_types[i] == DRIVE_REMOTE)
                NetworkDescription(root[0], description);
            else
                VolumeLabel(root, description);
            char line[300];
            // The description is bounded by its own buffer, so the line always fits.
            if (Format(line, "%c:[%s]", root[0], description)) m_drives.SetText(i, line);
        }
        SHFILEINFOA info = {};
        DWORD_PTR found =
            ShellFileInfo(root, 0, &info, sizeof info, SHGFI_ICON | SHGFI_SMALLICON | SHGFI_SHELLICONSIZE);
        CheckCall(found, "SHGFI");
        if (found) m_drives.SetTag(i, reinterpret_cast<DWORD>(info.hIcon));
    }
}

void CDriveMenuPage::ShowDrives() {
    if (!m_enumerated) EnumerateDrives();
    for (int i = 0; i < m_drives.Count(); ++i) {
        // The list keeps no texts: each item is the index of its drive, plus one.
        m_controls.ListInsert(IDC_DRIVES_ALL, i, "");
        m_controls.ListSetItemData(IDC_DRIVES_ALL, i, i + 1);
    }
    // The menu order's letters were listed before the drives were known: each gets its drive now.
    int count = m_controls.ListCount(IDC_DRIVES_SELECTED);
    for (int j = 0; j < count; ++j) {
        char letter[8] = "";
        if (m_controls.ListGetText(IDC_DRIVES_SELECTED, j, sizeof letter, letter) == LB_ERR) continue;
        m_controls.ListSetItemData(IDC_DRIVES_SELECTED, j, DriveData(letter[0]));
    }
    OnAllSelection();
    OnSelectedSelection();
}

LPARAM CDriveMenuPage::DriveData(char letter) const {
    const char* at = letter != '\0' ? std::strchr(m_present, letter) : nullptr;
    return at != nullptr ? (at - m_present) + 1 : 0;  // 0: a drive not present now
}

void CDriveMenuPage::FillSelected(const char* order) {
    m_controls.ListReset(IDC_DRIVES_SELECTED);
    for (int j = 0; order[j] != '\0'; ++j) {
        char letter[2] = {order[j], '\0'};
        CharLowerBuffA(letter, 1);
        InsertSelected(j, letter, DriveData(letter[0]));
    }
}

void CDriveMenuPage::InsertSelected(int index, const char* letter, LPARAM data) {
    int at = m_controls.ListInsert(IDC_DRIVES_SELECTED, index, letter);
    m_controls.ListSetItemData(IDC_DRIVES_SELECTED, at, data);
}

void CDriveMenuPage::SetDefaults() {
    if (!m_enumerated) EnumerateDrives();
    CopyAll();
    CSettingsPage::SetDefaults();
}

void CDriveMenuPage::Save(CRegistryKey& settings) {
    // At most 26 letters: more could not be read back.
    int count = m_controls.ListCount(IDC_DRIVES_SELECTED);
    int length = 0;
    for (int i = 0; i < count && length < kMaxDrives; ++i) {
        char letter[8] = "";
        if (m_controls.ListTextLength(IDC_DRIVES_SELECTED, i) != 1) continue;
        if (m_controls.ListGetText(IDC_DRIVES_SELECTED, i, sizeof letter, letter) == LB_ERR) continue;
        m_driveOrder[length++] = letter[0];
    }
    m_driveOrder[length] = '\0';
    settings.WriteText(kOrderValue, m_driveOrder);
    CSettingsPage::Save(settings);
}

INT_PTR CDriveMenuPage::OnMessage(UINT msg, WPARAM wp, LPARAM lp) {
    switch (msg) {
    case WM_MEASUREITEM: {
        // Arrives while the dialog is being made, before the lists hold anything.
        auto* measure = reinterpret_cast<MEASUREITEMSTRUCT*>(lp);
        if (measure->CtlType != ODT_LISTBOX) return FALSE;
        measure->itemHeight = GetSystemMetrics(SM_CYSMICON) + 3;
        return TRUE;
    }
    case WM_DRAWITEM: {
        auto* item = reinterpret_cast<DRAWITEMSTRUCT*>(lp);
        if (item->CtlType != ODT_LISTBOX) return FALSE;
        DrawItem(*item);
        return TRUE;
    }
    default: return CSettingsPage::OnMessage(msg, wp, lp);
    }
}

void CDriveMenuPage::DrawItem(const DRAWITEMSTRUCT& item) {
    if (item.itemID == static_cast<UINT>(-1)) return;  // an empty list with the focus: nothing to read
    LoadDetails();  // a list that draws is seen: its page was shown first, unless it was drawn while hidden
    bool selected = (item.itemState & ODS_SELECTED) != 0;
    COLORREF back = GetSysColor(selected ? COLOR_HIGHLIGHT : COLOR_WINDOW);
    HBRUSH brush = GetSysColorBrush(selected ? COLOR_HIGHLIGHT : COLOR_WINDOW);  // the system's: never deleted
    CheckCall(FillRect(item.hDC, &item.rcItem, brush), "FillRect");
    SetTextColor(item.hDC, GetSysColor(selected ? COLOR_HIGHLIGHTTEXT : COLOR_WINDOWTEXT));
    SetBkColor(item.hDC, back);

    int iconWidth = GetSystemMetrics(SM_CXSMICON);
    char text[300] = "";
    // Read again: a first drawing before the page was shown has just given the item its drive.
    int d = static_cast<int>(SendMessageA(item.hwndItem, LB_GETITEMDATA, item.itemID, 0));
    if (d >= 1 && d <= m_drives.Count()) {
        HICON icon = reinterpret_cast<HICON>(m_drives.Tag(d - 1));
        if (icon != nullptr)
            CheckCall(DrawIconEx(item.hDC, item.rcItem.left + 2, item.rcItem.top + 1, icon, iconWidth,
                                 GetSystemMetrics(SM_CYSMICON), 0, brush, DI_NORMAL),
                      "DrawIconEx");
        if (!Copy(text, m_drives.Text(d - 1))) text[0] = '\0';
    } else {
        char letter[8] = "";
        if (SendMessageA(item.hwndItem, LB_GETTEXTLEN, item.itemID, 0) < static_cast<LRESULT>(sizeof letter))
            SendMessageA(item.hwndItem, LB_GETTEXT, item.itemID, reinterpret_cast<LPARAM>(letter));
        if (!Format(text, "%s: 未接続？", letter)) text[0] = '\0';
    }
    CheckCall(TextOutA(item.hDC, item.rcItem.left + iconWidth + 4, item.rcItem.top + 1, text, lstrlenA(text)),
              "TextOut");
}

COLORREF CDriveMenuPage::LabelColor(int id) const {
    return id == IDC_DRIVES_ORDER_NOTE ? kDarkRed : GetSysColor(COLOR_WINDOWTEXT);
}

void CDriveMenuPage::OnAllSelection() {
    m_controls.Enable(IDC_DRIVES_COPY, m_controls.ListSelCount(IDC_DRIVES_ALL) > 0);
}

void CDriveMenuPage::OnSelectedSelection() {
    int selected = m_controls.ListCurSel(IDC_DRIVES_SELECTED);
    bool any = selected != LB_ERR;
    m_controls.Enable(IDC_DRIVES_DELETE, any);
    m_controls.Enable(IDC_DRIVES_UP, any && selected > 0);
    m_controls.Enable(IDC_DRIVES_DOWN, any && selected + 1 < m_controls.ListCount(IDC_DRIVES_SELECTED));
}

void CDriveMenuPage::CopySelected() {
    int at = m_controls.ListCurSel(IDC_DRIVES_SELECTED);
    if (at == LB_ERR) at = m_controls.ListCount(IDC_DRIVES_SELECTED);
    for (int i = 0; i < m_drives.Count(); ++i) {
        if (!m_controls.ListIsSelected(IDC_DRIVES_ALL, i)) continue;
        char letter[2] = {m_present[i], '\0'};
        if (m_controls.ListFindExact(IDC_DRIVES_SELECTED, letter) != LB_ERR) continue;
        InsertSelected(at++, letter, i + 1);  // in drive order, all before the item that was selected
    }
    OnSelectedSelection();
}

void CDriveMenuPage::CopyAll() {
    m_controls.ListReset(IDC_DRIVES_SELECTED);
    for (int i = 0; i < m_drives.Count(); ++i) {
        char letter[2] = {m_present[i], '\0'};
        InsertSelected(i, letter, i + 1);
    }
    OnSelectedSelection();
}

void CDriveMenuPage::MoveUp() {
    int selected = m_controls.ListCurSel(IDC_DRIVES_SELECTED);
    if (selected != LB_ERR && selected > 0) {
        MoveItem(selected, selected - 1);
        m_controls.ListSetCurSel(IDC_DRIVES_SELECTED, selected - 1);
    }
    OnSelectedSelection();
}

void CDriveMenuPage::MoveDown() {
    int selected = m_controls.ListCurSel(IDC_DRIVES_SELECTED);
    if (selected != LB_ERR && selected + 1 < m_controls.ListCount(IDC_DRIVES_SELECTED)) {
        MoveItem(selected + 1, selected);
        m_controls.ListSetCurSel(IDC_DRIVES_SELECTED, selected + 1);
    }
    OnSelectedSelection();
}

void CDriveMenuPage::DeleteSelected() {
    int selected = m_controls.ListCurSel(IDC_DRIVES_SELECTED);
    if (selected != LB_ERR) m_controls.ListDelete(IDC_DRIVES_SELECTED, selected);
    OnSelectedSelection();
}

void CDriveMenuPage::MoveItem(int from, int to) {
    char letter[8] = "";
    int length = m_controls.ListTextLength(IDC_DRIVES_SELECTED, from);
    if (length == LB_ERR || length >= static_cast<int>(sizeof letter)) return;
    if (m_controls.ListGetText(IDC_DRIVES_SELECTED, from, sizeof letter, letter) == LB_ERR) return;
    LPARAM data = m_controls.ListItemData(IDC_DRIVES_SELECTED, from);
    m_controls.ListDelete(IDC_DRIVES_SELECTED, from);
    InsertSelected(to, letter, data);
}
