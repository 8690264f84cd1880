// The page "ドライブメニュー": which drives the menu program's drive menu lists and in which order, and
// whether drives left out still get folder and file menus. Both lists are drawn by the page, each drive
// with its small shell icon and its description.
#pragma once
#include "common/StrList.h"
#include "settings/SettingsPage.h"

class CDriveMenuPage : public CDialogClass<CDriveMenuPage, CSettingsPage> {
public:
    explicit CDriveMenuPage(const PageArgs& args);
    static void WriteDefaults(const CInstallContext& context, CRegistryKey& settings);
    ~CDriveMenuPage() override;  // the drives' icons

    void SetDefaults() override;
    void Save(CRegistryKey& settings) override;

    INT_PTR OnMessage(UINT msg, WPARAM wp, LPARAM lp) override;

    // The drives present when the page was built, each line "c:" until the page is first shown, from then
    // on as the lists describe them ("c:[label]", a floppy "a:") and tagged with its small icon.
    const CStrList& Drives() const { return m_drives; }

private:
    bool ColoursLabels() const override { return true; }
    COLORREF LabelColor(int id) const override;

    void EnumerateDrives();
    void OnFirstShow() override { LoadDetails(); }
    void LoadDetails();  // the drives, their descriptions and icons, once, when the page is first shown
    void ShowDrives();   // the left list, and each letter of the right one given its drive
    LPARAM DriveData(char letter) const;  // a list item's data for the drive: its index plus one, or 0
    void FillSelected(const char* order);
    void DrawItem(const DRAWITEMSTRUCT& item);
    void OnAllSelection();
    void OnSelectedSelection();  // the buttons of the right list
    // The buttons between the lists; each leaves the right list's buttons following its selection.
    void CopySelected();
    void CopyAll();
    void MoveUp();
    void MoveDown();
    void DeleteSelected();
    void MoveItem(int from, int to);  // the right list's item, with its data
    void InsertSelected(int index, const char* letter, LPARAM data);

    CStrList m_drives;        // description lines, tagged with the small icon once the page was shown
    UINT m_types[26] = {};    // each present drive's type
    // Letters of the present drives, in Windows' order, looked for when the page is first shown (at once
    // when no menu order was stored).
    char m_present[27] = "";
    char m_driveOrder[27] = "";
    bool m_detailsLoaded = false;
    bool m_enumerated = false;
};

// The drive letters of a stored menu order, in lower case: only single-byte letters are drives; every
// other byte is dropped, and a double-byte character whole (its trail byte may be a letter or 0x5C).
void KeepDriveLetters(char (&order)[27]);

// The description of a network drive from its remote name: "docs in srv" for \\srv\docs, "old in
// srv\docs" for \\srv\docs\old; empty when the name is too short to split.
void DescribeShare(const char* remoteName, char (&description)[260]);
