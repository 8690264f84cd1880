// History and favourites editor (template 132).
#include "lists/EditListsDialog.h"

#include <shlobj.h>

#include <cstring>
#include <unordered_set>

#include "AppIds.h"
#include "EditListsDialogIds.h"
#include "common/FolderBrowser.h"
#include "common/Handles.h"
#include "common/MessageBoxes.h"
#include "common/Path.h"
#include "common/RegistryKey.h"
#include "common/Text.h"
#include "common/WindowDecor.h"
#include "lists/ListFiles.h"
#include "product/ProductNames.h"

namespace {

// The drive letter decides nothing: C:\A and c:\A are one folder. Only A to Z change, so the lead
// byte of a double-byte character is never touched.
std::string WithFirstLower(const char* text) {
    // C:\Work becomes c:\Work; an empty text stays empty.
    std::string folded(text);
    if (!folded.empty() && folded[0] >= 'A' && folded[0] <= 'Z') folded[0] = static_cast<char>(folded[0] - 'A' + 'a');
    return folded;
}

// The reverse of WithFirstLower: c:\Work becomes C:\Work. DeleteFromHistory uses it to match the
// other spelling of the drive letter.
std::string WithFirstUpper(const std::string& text) {
    std::string folded(text);
    if (!folded.empty() && folded[0] >= 'a' && folded[0] <= 'z') folded[0] = static_cast<char>(folded[0] - 'a' + 'A');
    return folded;
}

// With LR_SHARED the system keeps the icon, so the dialog never destroys it; size gives both width
// and height.
HICON LoadSharedIcon(HINSTANCE instance, WORD id, int size) {
    return static_cast<HICON>(LoadImageA(instance, MAKEINTRESOURCEA(id), IMAGE_ICON, size, size, LR_SHARED));
}

}  // namespace

// Example: file lines a, b, a, c (oldest first) give folders c, a, b. The older a is dropped
// because the loop runs from the end. Type 0 then shows b, a, c.
std::vector<std::string> HistoryDisplay(const CStrList& recent, int sortType) {
    // Most recent first, each folder once.
    std::vector<std::string> folders;
    std::unordered_set<std::string> seen;
    for (int i = recent.Count() - 1; i >= 0; --i) {
        std::string folder = WithFirstLower(recent.Text(i));
        // insert reports true only the first time a text is seen, so each folder keeps the place
        // of its latest use.
        if (seen.insert(folder).second) folders.push_back(folder);
    }
    switch (sortType) {
    case 0: return std::vector<std::string>(folders.rbegin(), folders.rend());
    case 1: {
        CStrList sorted;  // the list's own order (lstrcmpA), as the menu sorts
        for (const std::string& folder : folders) sorted.Add(folder.c_str());
        sorted.Sort();
        std::vector<std::string> shown;
        for (int i = 0; i < sorted.Count(); ++i) shown.push_back(sorted.Text(i));
        return shown;
    }
    case 2: return folders;
    // With an unknown sort type the list box stays empty, and FillHistory finds nothing to select.
    default: return {};
    }
}

// If the window cannot be created, both Readable flags stay false and Save writes no file.
CEditListsDialog::CEditListsDialog(HINSTANCE instance, HWND boxOwner) {
    if (!CreateFromTemplate(instance, IDD_EDIT_LISTS, nullptr, DialogProc)) return;
    m_controls.ButtonSetIcon(IDC_EDITLISTS_UP, LoadSharedIcon(instance, IDI_UP, 16));
    m_controls.ButtonSetIcon(IDC_EDITLISTS_DOWN, LoadSharedIcon(instance, IDI_DOWN, 16));
    m_controls.ButtonSetIcon(IDC_EDITLISTS_COPY, LoadSharedIcon(instance, IDI_POINT_DOWN, 32));
    SetSmallIcon(m_window, instance, IDI_PRODUCT);

    {
        CRegistryKey settings(HKEY_CURRENT_USER, kSettingsKeyPath, KEY_QUERY_VALUE, false);
        // Starts at 1, by name, which stays unless ReadNumber stores another number.
        DWORD sortType = 1;
        settings.ReadNumber("RecentSortType", sortType);
        m_sortType = static_cast<int>(sortType);
    }
    // An empty path (no RecordDir, or too long) makes LoadListFile tell the user and return false,
    // so that file is never saved.
    ListFilePath(m_recentPath, kRecentListName);
    ListFilePath(m_favoritesPath, kFavoritesListName);

    // The history must be loaded before FillHistory reads it. Error boxes go to boxOwner because
    // the editor is not shown yet.
    m_recentReadable = LoadListFile(boxOwner, m_recentPath, kRecentListName, m_recent);
    FillHistory();
    CStrList favorites;
    m_favoritesReadable = LoadListFile(boxOwner, m_favoritesPath, kFavoritesListName, favorites);
    // Copied into a vector so that InsertFavorite and MoveFavorite can place texts at any index.
    for (int i = 0; i < favorites.Count(); ++i) m_favorites.push_back(favorites.Text(i));
    FillFavorites();
    UpdateHistoryButtons();
    UpdateFavoriteButtons();
}

void CEditListsDialog::FillHistory() {
    m_controls.ListReset(IDC_EDITLISTS_RECENT);
    m_shown = HistoryDisplay(m_recent, m_sortType);
    // A long history fills the list box far faster when it does not update its scroll bar for each entry.
    m_controls.SetRedraw(IDC_EDITLISTS_RECENT, false);
    for (const std::string& folder : m_shown) m_controls.ListAdd(IDC_EDITLISTS_RECENT, folder.c_str());
    m_controls.SetRedraw(IDC_EDITLISTS_RECENT, true);
    // An empty history leaves nothing selected.
    if (m_recent.Count() == 0) return;
    // The folder opened last is selected and in view.
    std::string latest = WithFirstLower(m_recent.Text(m_recent.Count() - 1));
    for (size_t i = 0; i < m_shown.size(); ++i) {
        if (m_shown[i] != latest) continue;
        m_controls.ListSetSel(IDC_EDITLISTS_RECENT, static_cast<int>(i), true);
        m_controls.ListSetTop(IDC_EDITLISTS_RECENT, static_cast<int>(i));
        break;
    }
}

void CEditListsDialog::FillFavorites() {
    m_controls.ListReset(IDC_EDITLISTS_FAVORITES);
    for (const std::string& favorite : m_favorites) m_controls.ListAdd(IDC_EDITLISTS_FAVORITES, favorite.c_str());
}

INT_PTR CEditListsDialog::OnMessage(UINT msg, WPARAM wp, LPARAM lp) {
    if (msg == WM_CLOSE) {
        Quit();
        return TRUE;
    }
    return CDialogWindow::OnMessage(msg, wp, lp);
}

INT_PTR CEditListsDialog::OnCommand(int id, int code) {
    // After Quit, a click still queued would otherwise edit or save again.
    if (m_closing) return 0;
    bool isList = id == IDC_EDITLISTS_RECENT || id == IDC_EDITLISTS_FAVORITES;
    // Ids outside this range skip the code check and reach the default case, which quits.
    bool isControl = id >= IDC_EDITLISTS_RECENT && id <= IDC_EDITLISTS_OK;
    // Buttons act on a click only, the lists on a change of selection only.
    if (isControl && code != (isList ? LBN_SELCHANGE : BN_CLICKED)) return 1;
    // Read before the switch for Up and Down; LB_ERR (-1) fails both guards. With three
    // favourites, 2 fails Down, since 3 is not below 3.
    int selected = m_controls.ListCurSel(IDC_EDITLISTS_FAVORITES);
    switch (id) {
    case IDC_EDITLISTS_RECENT: UpdateHistoryButtons(); break;
    case IDC_EDITLISTS_RECENT_SHOW: ShowHistoryEntry(); break;
    case IDC_EDITLISTS_RECENT_DELETE: DeleteFromHistory(); break;
    case IDC_EDITLISTS_COPY: CopyToFavorites(); break;
    case IDC_EDITLISTS_FAVORITES: UpdateFavoriteButtons(); break;
    case IDC_EDITLISTS_UP:
        if (selected > 0) MoveFavorite(selected, selected - 1);
        break;
    case IDC_EDITLISTS_DOWN:
        if (selected >= 0 && selected + 1 < static_cast<int>(m_favorites.size())) MoveFavorite(selected, selected + 1);
        break;
    case IDC_EDITLISTS_FAVORITE_SHOW: ShowFavorite(); break;
    case IDC_EDITLISTS_ADD: AddFolder(); break;
    case IDC_EDITLISTS_FAVORITE_DELETE: DeleteFavorite(); break;
    case IDC_EDITLISTS_SEPARATOR: AddSeparator(); break;
    case IDC_EDITLISTS_OK: Save(); break;
    default: Quit(); break;  // Cancel, and any command the editor does not know: nothing is written
    }
    return 0;
}

std::vector<int> CEditListsDialog::SelectedHistory() const {
    int count = m_controls.ListSelCount(IDC_EDITLISTS_RECENT);
    if (count <= 0) return {};
    std::vector<int> items(count);
    // The vector is trimmed to what the list box really returned; a negative result gives no
    // items.
    count = m_controls.ListSelItems(IDC_EDITLISTS_RECENT, count, items.data());
    items.resize(count > 0 ? count : 0);
    return items;
}

void CEditListsDialog::UpdateHistoryButtons() {
    int n = m_controls.ListSelCount(IDC_EDITLISTS_RECENT);
    // A negative count (LB_ERR) counts as no selection. Show needs exactly one entry, Delete and
    // Copy need one or more.
    if (n < 0) n = 0;
    m_controls.Enable(IDC_EDITLISTS_RECENT_SHOW, n == 1);
    m_controls.Enable(IDC_EDITLISTS_RECENT_DELETE, n > 0);
    m_controls.Enable(IDC_EDITLISTS_COPY, n > 0);
}

void CEditListsDialog::UpdateFavoriteButtons() {
    int s = m_controls.ListCurSel(IDC_EDITLISTS_FAVORITES);
    int c = static_cast<int>(m_favorites.size());
    bool any = s != LB_ERR;
    m_controls.Enable(IDC_EDITLISTS_UP, any && s >= 1);
    // With three favourites, selection 0 disables Up and selection 2 disables Down. Add needs no
    // selection because it falls back to the end.
    m_controls.Enable(IDC_EDITLISTS_DOWN, any && s < c - 1);
    m_controls.Enable(IDC_EDITLISTS_FAVORITE_SHOW, any);
    m_controls.Enable(IDC_EDITLISTS_FAVORITE_DELETE, any);
    m_controls.Enable(IDC_EDITLISTS_SEPARATOR, any);
    m_controls.Enable(IDC_EDITLISTS_ADD, true);
}

void CEditListsDialog::ShowHistoryEntry() {
    std::vector<int> items = SelectedHistory();
    // The bound check keeps a list box that disagrees with m_shown from indexing past the vector.
    if (items.empty() || items[0] >= static_cast<int>(m_shown.size())) return;
    InfoBox(m_window, m_shown[items[0]].c_str());
}

void CEditListsDialog::DeleteFromHistory() {
    // No leaves the file's entries and both lists untouched.
    if (QuestionBox(m_window, "履歴から削除していいですか") != IDYES) return;
    std::vector<int> items = SelectedHistory();
    for (auto it = items.rbegin(); it != items.rend(); ++it) {  // from the bottom, so indices stay valid
        int index = *it;
        if (index < 0 || index >= static_cast<int>(m_shown.size())) continue;
        // Every occurrence in the file goes, in both spellings of the drive letter.
        std::string lower = WithFirstLower(m_shown[index].c_str());
        std::string upper = WithFirstUpper(lower);
        // The loop runs backwards so that RemoveAt does not shift an entry past the loop.
        for (int i = m_recent.Count() - 1; i >= 0; --i) {
            if (lower == m_recent.Text(i) || upper == m_recent.Text(i)) m_recent.RemoveAt(i);
        }
        // The list box and m_shown lose the same index, which keeps them index for index.
        m_controls.ListDelete(IDC_EDITLISTS_RECENT, index);
        m_shown.erase(m_shown.begin() + index);
    }
    UpdateHistoryButtons();
}

bool CEditListsDialog::HasFavorite(const std::string& text) const {
    for (const std::string& favorite : m_favorites) {
        if (SamePath(favorite.c_str(), text.c_str())) return true;
    }
    return false;
}

void CEditListsDialog::InsertFavorite(const std::string& text) {
    // Favourites a, b, c with b selected: the text goes to index 1, above b. With none selected it
    // goes to the end.
    int at = m_controls.ListCurSel(IDC_EDITLISTS_FAVORITES);
    if (at == LB_ERR || at > static_cast<int>(m_favorites.size())) at = static_cast<int>(m_favorites.size());
    // The list box moves its selection down with the selected favourite.
    m_controls.ListInsert(IDC_EDITLISTS_FAVORITES, at, text.c_str());
    m_favorites.insert(m_favorites.begin() + at, text);
}

void CEditListsDialog::CopyToFavorites() {
    // Indices come in list order. Each text goes above the same selected favourite, which moves
    // down, so x and y above b give a, x, y, b.
    for (int index : SelectedHistory()) {
        if (index < 0 || index >= static_cast<int>(m_shown.size())) continue;
        // Folders already among the favourites are skipped, so copying twice adds nothing.
        if (!HasFavorite(m_shown[index])) InsertFavorite(m_shown[index]);
    }
    UpdateFavoriteButtons();
}

void CEditListsDialog::MoveFavorite(int from, int to) {
    // Works only for neighbours. From 2 to 1: a, b, c becomes a, c, b; deleting row 2 leaves a, b;
    // inserting c at 1 gives a, c, b.
    std::swap(m_favorites[from], m_favorites[to]);
    m_controls.ListDelete(IDC_EDITLISTS_FAVORITES, from);
    m_controls.ListInsert(IDC_EDITLISTS_FAVORITES, to, m_favorites[to].c_str());
    // Keeps the moved favourite selected, so Up or Down can be pressed again.
    m_controls.ListSetCurSel(IDC_EDITLISTS_FAVORITES, to);
    UpdateFavoriteButtons();
}

void CEditListsDialog::ShowFavorite() {
    int s = m_controls.ListCurSel(IDC_EDITLISTS_FAVORITES);
    // A separator "-" is shown like any favourite.
    if (s < 0 || s >= static_cast<int>(m_favorites.size())) return;
    InfoBox(m_window, m_favorites[s].c_str());
}

void CEditListsDialog::AddFolder() {
    // The browser opens at the drive of the list files.
    char preselect[4] = "";
    if (std::strlen(m_favoritesPath) >= 3) lstrcpynA(preselect, m_favoritesPath, sizeof preselect);
    char folder[MAX_PATH];
    if (!BrowseForFolder(m_window, "追加フォルダの指定", preselect, folder)) return;
    // Lowered like the history entries, so a folder copied from the history and the same one added
    // here look alike.
    std::string added = WithFirstLower(folder);
    if (!HasFavorite(added)) InsertFavorite(added);
    UpdateFavoriteButtons();
}

void CEditListsDialog::DeleteFavorite() {
    if (QuestionBox(m_window, "お気に入りから削除していいですか") != IDYES) return;
    int s = m_controls.ListCurSel(IDC_EDITLISTS_FAVORITES);
    if (s >= 0 && s < static_cast<int>(m_favorites.size())) {
        m_controls.ListDelete(IDC_EDITLISTS_FAVORITES, s);
        m_favorites.erase(m_favorites.begin() + s);
        // The selection is cleared, so Up, Down, Show, Delete and Separator are disabled until the
        // user selects again.
        m_controls.ListSetCurSel(IDC_EDITLISTS_FAVORITES, -1);
    }
    UpdateFavoriteButtons();
}

void CEditListsDialog::AddSeparator() {
    // A separator always goes above a selected favourite and is never checked for duplicates, so
    // several may follow each other.
    if (m_controls.ListCurSel(IDC_EDITLISTS_FAVORITES) != LB_ERR) InsertFavorite("-");
    UpdateFavoriteButtons();
}

void CEditListsDialog::Save() {
    bool saved = true;
    // SaveListFile is called before && saved, so the favourites are still written after the
    // history failed.
    if (m_recentReadable) saved = SaveListFile(m_window, m_recentPath, m_recent) && saved;
    if (m_favoritesReadable) {
        CStrList favorites;
        for (const std::string& favorite : m_favorites) favorites.Add(favorite.c_str());
        saved = SaveListFile(m_window, m_favoritesPath, favorites) && saved;
    }
    // A file that could not be written has been named to the user; the editor stays open with every
    // change, to be saved again or cancelled.
    if (saved) Quit();
}

void CEditListsDialog::Quit() {
    // Only the first call posts WM_QUIT: OK after a close, or a second close, adds nothing.
    if (m_closing) return;
    m_closing = true;
    PostQuitMessage(0);
}

// The mode has no owner window, so boxes about unreadable files appear on their own.
void RunEditListsDialog(HINSTANCE instance) { RunTopLevelWindow(new CEditListsDialog(instance)); }

void OpenListsEditor(HINSTANCE instance, HWND opener) {
    // A click that was already queued when the first editor opened finds it still open: one is enough.
    if (CEditListsDialog::Instance() != nullptr) return;
    // The opener also receives the boxes about unreadable files, before the editor appears.
    CEditListsDialog editor(instance, opener);
    RunNestedWindow(opener, editor);
}
