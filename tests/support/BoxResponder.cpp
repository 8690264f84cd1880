// Message box responder (CBT hook on the test's thread).
#include "support/BoxResponder.h"

#include <gtest/gtest.h>

namespace {
// Set by the constructor and cleared by the destructor. The static hook and the timer callback
// reach the responder only through this pointer, so they do nothing while it is null.
CBoxResponder* g_responder = nullptr;
// Dialog item ids used below to find a message box's text control and its icon control.
constexpr int kBoxTextId = 0xFFFF;
constexpr int kBoxIconId = 0x440;
}  // namespace

// Converts code page 932 bytes to UTF-8 through UTF-16, so expectations and failure output compare
// and print readably. The first call of each pair only measures the length, and empty input gives
// an empty result.
std::string Utf8(const std::string& cp932) {
    int wide = MultiByteToWideChar(932, 0, cp932.data(), static_cast<int>(cp932.size()), nullptr, 0);
    std::wstring w(wide, L'\0');
    MultiByteToWideChar(932, 0, cp932.data(), static_cast<int>(cp932.size()), &w[0], wide);
    int narrow = WideCharToMultiByte(CP_UTF8, 0, w.data(), wide, nullptr, 0, nullptr, nullptr);
    std::string out(narrow, '\0');
    WideCharToMultiByte(CP_UTF8, 0, w.data(), wide, &out[0], narrow, nullptr, nullptr);
    return out;
}

// "#32770" is the dialog class shared by message boxes and the program's own dialogs, so the class
// alone cannot tell them apart.
bool IsMessageBox(HWND window) {
    char cls[16] = "";
    GetClassNameA(window, cls, sizeof cls);
    if (lstrcmpA(cls, "#32770") != 0) return false;
    // The system makes message boxes from its own template (Wine gives them no instance at all); the
    // program's dialogs come from the program's module.
    HINSTANCE owner = reinterpret_cast<HINSTANCE>(GetWindowLongPtrA(window, GWLP_HINSTANCE));
    return owner != GetModuleHandleA(nullptr) && GetDlgItem(window, kBoxTextId) != nullptr;
}

// Rebuilds MB_ flags from what the box shows: the button set from which button ids exist, the
// icon, and the default button's position. For example, Yes, No and Cancel with No as the default
// give MB_YESNOCANCEL | MB_DEFBUTTON2. Any other button set falls back to MB_OK.
UINT StyleOfBox(HWND box) {
    bool ok = GetDlgItem(box, IDOK) != nullptr, cancel = GetDlgItem(box, IDCANCEL) != nullptr;
    bool yes = GetDlgItem(box, IDYES) != nullptr, no = GetDlgItem(box, IDNO) != nullptr;
    UINT style = MB_OK;
    if (yes && no)
        style = cancel ? MB_YESNOCANCEL : MB_YESNO;
    else if (ok && cancel)
        style = MB_OKCANCEL;

    DWORD pid = 0;
    GetWindowThreadProcessId(box, &pid);
    // The icon is compared only for boxes owned by this process. Boxes of other processes never
    // get an icon flag.
    if (pid == GetCurrentProcessId()) {
        HICON icon = reinterpret_cast<HICON>(SendDlgItemMessageA(box, kBoxIconId, STM_GETICON, 0, 0));
        const struct {
            LPCSTR id;
            UINT style;
        } icons[] = {{IDI_HAND, MB_ICONHAND},
                     {IDI_QUESTION, MB_ICONQUESTION},
                     {IDI_EXCLAMATION, MB_ICONEXCLAMATION},
                     {IDI_ASTERISK, MB_ICONASTERISK}};
        for (const auto& i : icons) {
            if (icon != nullptr && icon == LoadIconA(nullptr, i.id)) style |= i.style;
        }
    }
    // The default button is the n-th of the box's buttons in the order they stand. Wine's boxes never set
    // DM_SETDEFID (DM_GETDEFID always names IDOK); the default is the button drawn as the default one.
    int def = 0;
    // Takes the last of these buttons whose style is BS_DEFPUSHBUTTON. Only when none is drawn
    // that way does DM_GETDEFID's answer count.
    for (int id : {IDYES, IDNO, IDOK, IDCANCEL}) {
        HWND button = GetDlgItem(box, id);
        if (button != nullptr && (GetWindowLongA(button, GWL_STYLE) & 0x0F) == BS_DEFPUSHBUTTON) def = id;
    }
    if (def == 0) def = LOWORD(SendMessageA(box, DM_GETDEFID, 0, 0));
    const int order[] = {IDYES, IDNO, IDOK, IDCANCEL};
    int position = 0;
    // Counts the buttons present before the default one, in Yes, No, OK, Cancel order. For Yes and
    // No with No as the default, the position is 1, giving MB_DEFBUTTON2.
    for (int id : order) {
        if (GetDlgItem(box, id) == nullptr) continue;
        if (id == def) break;
        ++position;
    }
    if (position == 1) style |= MB_DEFBUTTON2;
    if (position == 2) style |= MB_DEFBUTTON3;
    return style;
}

// Names the button set for failure messages. Only the type bits count, so icon and default-button
// flags do not change the name.
std::string ButtonsOf(UINT style) {
    switch (style & MB_TYPEMASK) {
    case MB_OK: return "OK";
    case MB_OKCANCEL: return "OK Cancel";
    case MB_YESNO: return "Yes No";
    case MB_YESNOCANCEL: return "Yes No Cancel";
    default: return "other";
    }
}

ShownBox ReadMessageBox(HWND box) {
    char text[4096] = "", title[256] = "";  // a plug-in's information box holds up to 2600 bytes
    SendDlgItemMessageA(box, kBoxTextId, WM_GETTEXT, sizeof text, reinterpret_cast<LPARAM>(text));
    GetWindowTextA(box, title, sizeof title);
    return {text, title, StyleOfBox(box)};
}

// Hooks only the calling thread, so only boxes created on this thread are answered. Expected boxes
// are matched in the order they appear.
CBoxResponder::CBoxResponder(std::initializer_list<ExpectedBox> boxes) : m_expected(boxes) {
    g_responder = this;
    m_hook = SetWindowsHookExA(WH_CBT, Hook, nullptr, GetCurrentThreadId());
}

// Each expected box that never appeared is reported as its own failure when the responder goes out
// of scope.
CBoxResponder::~CBoxResponder() {
    UnhookWindowsHookEx(m_hook);
    g_responder = nullptr;
    for (size_t i = m_next; i < m_expected.size(); ++i) {
        ADD_FAILURE() << "expected message box never shown: \"" << Utf8(m_expected[i].text) << "\" titled \""
                      << Utf8(m_expected[i].title) << "\"";
    }
}

// A box is activated before it has chosen its default button; it is read once its own loop runs.
VOID CALLBACK CBoxResponder::AnswerWhenReady(HWND box, UINT, UINT_PTR timer, DWORD) {
    // Killing the timer at once makes it fire only once. The responder may already be gone by
    // then, hence the null check.
    KillTimer(box, timer);
    if (g_responder != nullptr) g_responder->Answer(box);
}

LRESULT CALLBACK CBoxResponder::Hook(int code, WPARAM wp, LPARAM lp) {
    // wp is the window being activated. The zero-delay timer is bound to the box, so it is
    // dispatched from the box's own modal loop once that loop runs.
    if (code == HCBT_ACTIVATE && g_responder != nullptr && IsMessageBox(reinterpret_cast<HWND>(wp)))
        SetTimer(reinterpret_cast<HWND>(wp), 0xC7B, 0, AnswerWhenReady);
    return CallNextHookEx(nullptr, code, wp, lp);
}

void CBoxResponder::Answer(HWND box) {
    // The property marks a box as answered, so a repeated activation reads, records and presses it
    // only once.
    if (GetPropA(box, "cvn.answered") != nullptr) return;  // activated again while the answer is queued
    SetPropA(box, "cvn.answered", reinterpret_cast<HANDLE>(1));
    ShownBox shown = ReadMessageBox(box);
    m_shown.push_back(shown);
    int press;
    // Extra boxes fail the test but are still dismissed so the code under test can go on: No for
    // Yes/No, OK for OK alone, and Cancel otherwise.
    if (m_next < m_expected.size()) {
        const ExpectedBox& want = m_expected[m_next++];
        EXPECT_EQ(Utf8(want.text), Utf8(shown.text)) << "message box text";
        EXPECT_EQ(Utf8(want.title), Utf8(shown.title)) << "message box title of \"" << Utf8(shown.text) << "\"";
        EXPECT_EQ(want.style, shown.style)
            << "message box style of \"" << Utf8(shown.text) << "\" (" << ButtonsOf(shown.style) << ")";
        press = want.press;
        // whileShown runs while the box is still open, before the press is posted.
        if (want.whileShown) want.whileShown();
    } else {
        ADD_FAILURE() << "unexpected message box: \"" << Utf8(shown.text) << "\" titled \"" << Utf8(shown.title)
                      << "\" (" << ButtonsOf(shown.style) << ")";
        UINT type = shown.style & MB_TYPEMASK;
        press = type == MB_YESNO ? IDNO : type == MB_OK ? IDOK : IDCANCEL;
    }
    // The button press is posted as WM_COMMAND with the button id, and the box handles it from its
    // own loop after this callback returns.
    PostMessageA(box, WM_COMMAND, press, 0);
}

namespace {
// Set and cleared like g_responder, and read only by CDialogResponder's hook.
CDialogResponder* g_dialogResponder = nullptr;
}

// Hooks the calling thread and calls answer with the first activated window whose title equals
// title exactly.
CDialogResponder::CDialogResponder(const std::string& title, std::function<void(HWND)> answer)
    : m_title(title), m_answer(std::move(answer)) {
    g_dialogResponder = this;
    m_hook = SetWindowsHookExA(WH_CBT, Hook, nullptr, GetCurrentThreadId());
}

CDialogResponder::~CDialogResponder() {
    UnhookWindowsHookEx(m_hook);
    g_dialogResponder = nullptr;
}

LRESULT CALLBACK CDialogResponder::Hook(int code, WPARAM wp, LPARAM lp) {
    CDialogResponder* self = g_dialogResponder;
    // m_answered makes the responder fire only once, so later windows with the same title are left
    // alone. The callback runs inside the hook at activation, before the window's own loop has
    // started.
    if (code == HCBT_ACTIVATE && self != nullptr && !self->m_answered) {
        HWND window = reinterpret_cast<HWND>(wp);
        char title[256] = "";
        GetWindowTextA(window, title, sizeof title);
        if (self->m_title == title) {
            self->m_answered = true;
            self->m_answer(window);
        }
    }
    return CallNextHookEx(nullptr, code, wp, lp);
}
