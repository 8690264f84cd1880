// CEditListsDialog: the window "最近開いたフォルダとお気に入りフォルダの編集". The history (each folder once,
// in the display order the user chose) above, the favourites as they will be written below; OK writes
// both files, Cancel and the close box write nothing. Runs as the mode "edit" and from two settings pages.
#pragma once
#include <windows.h>

#include <string>
#include <vector>

#include "common/DialogWindow.h"
#include "common/StrList.h"

class CEditListsDialog : public CDialogClass<CEditListsDialog> {
public:
    // Built hidden and filled. Boxes about list files that cannot be read go to boxOwner (the settings
    // window when the editor is opened from a page), before the editor is shown.
    explicit CEditListsDialog(HINSTANCE instance, HWND boxOwner = nullptr);

    INT_PTR OnMessage(UINT msg, WPARAM wp, LPARAM lp) override;

private:
    INT_PTR OnCommand(int id, int code) override;

    void FillHistory();
    void FillFavorites();
    void UpdateHistoryButtons();
    void UpdateFavoriteButtons();
    std::vector<int> SelectedHistory() const;

    void ShowHistoryEntry();
    void DeleteFromHistory();
    void CopyToFavorites();
    void MoveFavorite(int from, int to);
    void ShowFavorite();
    void AddFolder();
    void DeleteFavorite();
    void AddSeparator();
    void InsertFavorite(const std::string& text);  // directly above the selected favourite, or at the end
    bool HasFavorite(const std::string& text) const;  // letter case ignored
    void Save();
    void Quit();

    int m_sortType = 1;
    char m_recentPath[MAX_PATH] = "";
    char m_favoritesPath[MAX_PATH] = "";
    bool m_recentReadable = false;     // a file that could not be read is never written
    bool m_favoritesReadable = false;
    bool m_closing = false;            // quit posted: clicks queued meanwhile do nothing
    CStrList m_recent;                 // the history file's entries, in file order, as stored
    // What each list box shows, index for index. The texts are kept here rather than read back from the
    // list boxes, which would not give back bytes that are not valid code page 932.
    std::vector<std::string> m_shown;
    std::vector<std::string> m_favorites;
};

// The history as the editor shows it: each folder once (first character lower-cased), in the order of
// the sort type: 0 most recent at the bottom, 1 by name, 2 most recent at the top, anything else empty.
std::vector<std::string> HistoryDisplay(const CStrList& recent, int sortType);

// The mode "edit".
void RunEditListsDialog(HINSTANCE instance);

// Opens the editor from a window, which takes no input until the editor is closed.
void OpenListsEditor(HINSTANCE instance, HWND opener);
