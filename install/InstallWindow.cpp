// Install window (template 130): directory, shortcut options, and the owner-drawn install button.
#include "install/InstallWindow.h"

#include <shlobj.h>

#include <string>

#include "AppIds.h"
#include "InstallWindowIds.h"
#include "common/ErrorReport.h"
#include "common/FolderBrowser.h"
#include "common/MessageBoxes.h"
#include "common/Path.h"
#include "common/Shell.h"
#include "common/Text.h"
#include "common/WindowDecor.h"
#include "install/InstallChecks.h"
#include "install/InstallExecution.h"
#include "install/InstallMode.h"
#include "product/ProductNames.h"

namespace {

const char kFace[] = "ＭＳ Ｐゴシック";
// The button is owner-drawn, so DrawInstallButton paints this text itself and measures its length
// with lstrlenA to centre it.
const char kButtonText[] = "インストール";

// A pen or brush made for one drawing, selected into the DC and put back and deleted afterwards.
class CSelectedPen {
public:
    // Selects the pen on construction and remembers the one it replaced. The destructor puts that
    // one back before deleting the new pen, since a pen still selected into a DC must not be
    // deleted. Copying is forbidden so the pen is deleted once.
    CSelectedPen(HDC dc, HPEN pen) : m_dc(dc), m_pen(pen), m_old(static_cast<HPEN>(SelectObject(dc, pen))) {}
    ~CSelectedPen() {
        SelectObject(m_dc, m_old);
        DeleteObject(m_pen);
    }
    CSelectedPen(const CSelectedPen&) = delete;
    CSelectedPen& operator=(const CSelectedPen&) = delete;

private:
    HDC m_dc;
    HPEN m_pen;
    HPEN m_old;
};

}  // namespace

void BrowsePreselection(const char* directory, char (&folder)[260]) {
    static_cast<void>(ParentFolder(directory, folder));
}

// The non-empty test keeps chosen + 1 inside the string. Only a bare drive root such as "E:\"
// already ends in a backslash: chosen + 1 is ":\", so the format adds none. "E:" or "E:\Tools" get
// one.
bool ProductFolderIn(const char* chosen, char (&directory)[260]) {
    bool root = chosen[0] != '\0' && lstrcmpA(chosen + 1, ":\\") == 0;
    return Format(directory, root ? "%sCorvane" : "%s\\Corvane", chosen);
}

CInstallWindow::CInstallWindow(HINSTANCE instance, const char* kindText, CInstallMode& mode) : m_mode(mode) {
    // Template 130 holds none of the common controls: they are loaded with the progress window, after
    // the click, rather than before the user sees this one.
    if (!CreateFromTemplate(instance, IDD_INSTALL, nullptr, DialogProc, Controls::kSystemOnly)) return;
    m_titleFont = MakePointFont(m_window, 14, kFace);
    m_kindFont = MakePointFont(m_window, 12, kFace);
    m_controls.SetFont(IDC_INSTALL_TITLE, m_titleFont.Get(), true);
    m_controls.SetFont(IDC_INSTALL_KIND, m_kindFont.Get(), true);
    SetSmallIcon(m_window, instance, IDI_SETUP);
    char title[100];
    if (Format(title, "%s Ver.%s のインストール", "Corvane", kProgramVersion))
        m_controls.SetText(IDC_INSTALL_TITLE, title);
    m_controls.SetText(IDC_INSTALL_KIND, kindText);
    // Both fit: three bytes of the Windows directory, or a directory of the same 260 bytes.
    char directory[260] = "";
    // With no installDir the default goes on the Windows directory's drive: "C:\WINDOWS" gives
    // "C:\Program Files\Corvane". If the format or copy fails, the box keeps its template text.
    bool preset = m_mode.installDir[0] == '\0' ? Format(directory, "%.3sProgram Files\\Corvane", m_mode.windowsDir)
                                               : Copy(directory, m_mode.installDir);
    if (preset) m_controls.SetText(IDC_INSTALL_DIR, directory);
    // Compared for equality, so only a kind that is the user part alone locks the directory; any
    // kind with the common part keeps it editable.
    if (m_mode.installKind == kInstallUserPart) {
        // The user's part goes with the installation that exists; its directory is not to be chosen.
        m_controls.Enable(IDC_INSTALL_DIR, false);
        m_controls.Enable(IDC_INSTALL_BROWSE, false);
    }
    m_controls.SetCheck(IDC_INSTALL_MYDOCUMENTS, true);
    m_controls.SetCheck(IDC_INSTALL_DRIVELIST, true);
}

CInstallWindow::~CInstallWindow() {
    // The window goes before the fonts it uses; each failure is the user's to know of.
    DestroyNow();
    for (UniqueFont* font : {&m_titleFont, &m_kindFont}) {
        // Release hands the handle to DeleteObject so the member no longer holds it; a font that
        // was never made is skipped.
        if (*font) CheckCall(DeleteObject(font->Release()), "DeleteObject");
    }
}

INT_PTR CInstallWindow::OnMessage(UINT msg, WPARAM wp, LPARAM lp) {
    switch (msg) {
    case WM_CLOSE:
        // m_done keeps a second close, or a close after cancel or install, from posting a second
        // quit.
        if (!m_done) {
            m_done = true;
            PostQuitMessage(0);
        }
        return 0;
    case WM_DRAWITEM: {
        const DRAWITEMSTRUCT& item = *reinterpret_cast<const DRAWITEMSTRUCT*>(lp);
        // Other owner-drawn controls get FALSE and keep their default handling; only the install
        // button is painted here.
        if (item.CtlID != IDC_INSTALL_START) return FALSE;
        DrawInstallButton(item);
        return TRUE;
    }
    default: return CDialogWindow::OnMessage(msg, wp, lp);
    }
}

INT_PTR CInstallWindow::OnCommand(int id, int code) {
    // Once install or cancel has begun every click is dropped, as is any notification other than a
    // click.
    if (code != BN_CLICKED || m_done) return TRUE;
    switch (id) {
    case IDC_INSTALL_BROWSE: Browse(); return 0;
    case IDC_INSTALL_CANCEL:
        m_done = true;
        PostQuitMessage(0);
        return 0;
    case IDC_INSTALL_START: Install(); return 0;
    default: return TRUE;
    }
}

// Asked for each label because ColoursLabels returns true: the kind line is blue, the two section
// labels green, and all others use the system text colour.
COLORREF CInstallWindow::LabelColor(int id) const {
    switch (id) {
    case IDC_INSTALL_KIND: return RGB(0, 0, 255);
    case IDC_INSTALL_DIR_LABEL:
    case IDC_INSTALL_OPTIONS_LABEL: return RGB(0, 128, 0);
    default: return GetSysColor(COLOR_WINDOWTEXT);
    }
}

void CInstallWindow::Browse() {
    char directory[260] = "";
    m_controls.GetText(IDC_INSTALL_DIR, sizeof directory, directory);
    char preselected[260];
    BrowsePreselection(directory, preselected);
    IMalloc* allocator = nullptr;
    if (FAILED(ShellGetMalloc(&allocator)) || allocator == nullptr)
        ErrorBox(m_window, "SHGetMalloc Failed");
    else
        allocator->Release();
    char path[MAX_PATH];
    // Cancelled, or nothing on disk was chosen: the box keeps what it had.
    if (!BrowseForFolder(m_window, "インストールディレクトリの指定", preselected, path)) return;
    char result[260];
    // The chosen folder gets "Corvane" appended; a result too long for 260 bytes leaves the box
    // unchanged after the error.
    if (!ProductFolderIn(path, result)) {
        ErrorBox(m_window, "インストールディレクトリのパスが長すぎます");
        return;
    }
    m_controls.SetText(IDC_INSTALL_DIR, result);
}

void CInstallWindow::Install() {
    char directory[260] = "";
    m_controls.GetText(IDC_INSTALL_DIR, sizeof directory, directory);
    // A click queued while a box of the checks is up is ignored, as one queued while the install runs.
    m_done = true;
    // Only a kind with the common part copies files, so only then is the directory checked; the
    // user part keeps its locked directory as it is. On rejection clicks are allowed again and the
    // focus returns to the box.
    if ((m_mode.installKind & kInstallCommonPart) != 0 && !DirectoryAccepted(directory)) {
        m_done = false;
        SetFocus(m_controls.Item(IDC_INSTALL_DIR));
        return;
    }
    // Written only after DirectoryAccepted, because MayOverwriteFilesIn compares the typed
    // directory with the installDir of the existing installation.
    static_cast<void>(Copy(m_mode.installDir, directory));  // both 260 bytes
    // Hidden for the run, which shows its own progress window and boxes; the quit posted
    // afterwards ends the window loop.
    ShowWindow(m_window, SW_HIDE);
    bool driveList = m_controls.IsChecked(IDC_INSTALL_DRIVELIST);
    bool myDocuments = m_controls.IsChecked(IDC_INSTALL_MYDOCUMENTS);
    RunInstall(m_mode, myDocuments, driveList);
    PostQuitMessage(0);
}

bool CInstallWindow::DirectoryAccepted(const char* directory) {
    // Nothing is written before the directory is known to take every file of the product.
    char message[400] = "";
    // The checks run in order and the first problem stops the rest: the name itself, then the
    // place, then the free room, the last two writing their text into message. The overwrite
    // question comes only when all three pass, and its answer is returned without another box.
    const char* problem = InstallDirProblem(directory);
    if (problem == nullptr && !InstallDirPlaceUsable(directory, message)) problem = message;
    if (problem == nullptr && !InstallDirHasRoom(m_mode, directory, message)) problem = message;
    if (problem == nullptr) return MayOverwriteFilesIn(directory);
    ErrorBox(m_window, problem);
    return false;
}

bool CInstallWindow::MayOverwriteFilesIn(const char* directory) {
    // The installation's own files are replaced without a question; installDir still names it here.
    if (SamePath(directory, m_mode.installDir)) return true;
    const std::string names = ProductNamesHeldBy(m_mode, directory);
    // An empty list means no file of the product's names is in the directory, so nothing is asked.
    if (names.empty()) return true;
    const std::string question = std::string(directory) + " には Corvane と同じ名前のファイルがあります\n\n" + names +
                                 "\n\n上書きしていいですか";
    return QuestionBox(m_window, question.c_str()) == IDYES;
}

void CInstallWindow::DrawInstallButton(const DRAWITEMSTRUCT& item) {
    HDC dc = item.hDC;
    int left = item.rcItem.left, top = item.rcItem.top;
    // rcItem's right and bottom lie outside the button: with rcItem 0,0,100,40 the drawing spans
    // columns 0 to 99 and rows 0 to 39.
    int right = item.rcItem.right - 1, bottom = item.rcItem.bottom - 1;  // the last column and row
    bool selected = (item.itemState & ODS_SELECTED) != 0;
    bool focused = (item.itemState & ODS_FOCUS) != 0;

    RECT face = {left, top, right, bottom};
    FillRect(dc, &face, GetSysColorBrush(COLOR_BTNFACE));

    HGDIOBJ oldPen = SelectObject(dc, GetStockObject(BLACK_PEN));
    // A focused, unpressed button gets a black outer frame, and the rectangle shrinks by one on
    // every side so the bevel is drawn inside it: 0,0,99,39 becomes 1,1,98,38.
    if (focused && !selected) {
        MoveToEx(dc, left, bottom, nullptr);
        LineTo(dc, left, top);
        LineTo(dc, right, top);
        LineTo(dc, right, bottom);
        // LineTo leaves out its end point, so ending at left - 1 also sets the corner pixel at
        // left, bottom.
        LineTo(dc, left - 1, bottom);
        ++left, ++top, --right, --bottom;
    }
    // Raised when up, sunken when pressed.
    SelectObject(dc, GetStockObject(selected ? BLACK_PEN : WHITE_PEN));
    MoveToEx(dc, left, bottom, nullptr);
    LineTo(dc, left, top);
    LineTo(dc, right, top);
    SelectObject(dc, GetStockObject(selected ? WHITE_PEN : BLACK_PEN));
    LineTo(dc, right, bottom);
    LineTo(dc, left - 1, bottom);
    {
        // The inner shadow line lies along the top and left when pressed and along the right and
        // bottom when up. The block ends so this pen is put back and deleted before the stock pen
        // is restored.
        CSelectedPen shadow(dc, CreatePen(PS_SOLID, 1, GetSysColor(COLOR_BTNSHADOW)));
        if (selected) {
            MoveToEx(dc, right - 2, top + 1, nullptr);
            LineTo(dc, left + 1, top + 1);
            LineTo(dc, left + 1, bottom - 1);
        } else {
            MoveToEx(dc, right - 1, top + 1, nullptr);
            LineTo(dc, right - 1, bottom - 1);
            LineTo(dc, left, bottom - 1);
        }
    }
    if (focused) {
        CSelectedPen dots(dc, CreatePen(PS_SOLID, 0, RGB(0, 0, 0)));
        // The focus dots sit three pixels inside the bevel; DotLineTo draws each side from the
        // point where the previous one ended.
        DotMoveTo(left + 3, bottom - 3);
        DotLineTo(dc, left + 3, top + 3);
        DotLineTo(dc, right - 3, top + 3);
        DotLineTo(dc, right - 3, bottom - 3);
        DotLineTo(dc, left + 3, bottom - 3);
    }
    // Restores the pen the DC had before drawing; the stock pens selected above are not deleted.
    SelectObject(dc, oldPen);

    // The icon is centred vertically and sits the same distance from the left: with top 1, bottom
    // 38 and a 32-pixel icon, margin is 3, the icon goes to 3,3 and the text starts at 32 + 9 =
    // 41.
    int margin = (top + bottom - GetSystemMetrics(SM_CYICON)) / 2;
    HICON icon = LoadIconA(m_instance, MAKEINTRESOURCEA(IDI_PRODUCT));
    if (icon != nullptr) DrawIcon(dc, margin, margin, icon);
    SIZE extent = {};
    int length = lstrlenA(kButtonText);
    GetTextExtentPoint32A(dc, kButtonText, length, &extent);
    TextOutA(dc, GetSystemMetrics(SM_CXICON) + 3 * margin, (top + bottom - extent.cy) / 2, kButtonText, length);
}

// The start point for DotLineTo is kept in members; the DC's own current position is not used.
void CInstallWindow::DotMoveTo(int x, int y) {
    m_dotX = x;
    m_dotY = y;
}

void CInstallWindow::DotLineTo(HDC dc, int x, int y) {
    if (x != m_dotX && y != m_dotY) ErrorBox(m_window, "DotLineTo unsupported");
    // Only vertical or horizontal lines are drawn. Each one-pixel segment sets one pixel, stepping
    // by two from the smaller coordinate and stopping before the larger: from y 35 up to y 3 the
    // dots fall on 3, 5, ..., 33.
    if (x == m_dotX) {
        for (int dotY = (y < m_dotY ? y : m_dotY); dotY < (y < m_dotY ? m_dotY : y); dotY += 2) {
            MoveToEx(dc, x, dotY, nullptr);
            LineTo(dc, x, dotY + 1);
        }
    } else {
        for (int dotX = (x < m_dotX ? x : m_dotX); dotX < (x < m_dotX ? m_dotX : x); dotX += 2) {
            MoveToEx(dc, dotX, y, nullptr);
            LineTo(dc, dotX + 1, y);
        }
    }
    // The end becomes the next start, as with LineTo, so the four calls above close the rectangle.
    DotMoveTo(x, y);
}
