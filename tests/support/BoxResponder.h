// Answers the message boxes of the code under test. A test states the boxes it expects, in order, with
// their exact text, title and style and the button to press; an unexpected box fails the test and is
// dismissed, so no test can hang on a box.
#pragma once
#include <windows.h>

#include <functional>
#include <string>
#include <vector>

struct ExpectedBox {
    std::string text;
    std::string title;
    UINT style;                                  // MB_* buttons | icon | default button, as the caller passed it
    int press;                                   // IDOK, IDYES, IDNO, IDCANCEL
    std::function<void()> whileShown = nullptr;  // checks what the user sees behind the box
};

struct ShownBox {
    std::string text;
    std::string title;
    UINT style;
};

class CBoxResponder {
public:
    CBoxResponder(std::initializer_list<ExpectedBox> boxes = {});
    ~CBoxResponder();  // every expected box must have been shown
    CBoxResponder(const CBoxResponder&) = delete;
    CBoxResponder& operator=(const CBoxResponder&) = delete;

    void Expect(const ExpectedBox& box) { m_expected.push_back(box); }
    const std::vector<ShownBox>& Shown() const { return m_shown; }

private:
    static LRESULT CALLBACK Hook(int code, WPARAM wp, LPARAM lp);
    static VOID CALLBACK AnswerWhenReady(HWND box, UINT, UINT_PTR timer, DWORD);
    void Answer(HWND box);

    std::vector<ExpectedBox> m_expected;
    size_t m_next = 0;
    std::vector<ShownBox> m_shown;
    HHOOK m_hook;
};

// Answers the next dialog of this thread with the given title (a system dialog such as the open-file
// dialog) by calling answer with its window; it must post the dialog's answer.
class CDialogResponder {
public:
    CDialogResponder(const std::string& title, std::function<void(HWND)> answer);
    ~CDialogResponder();
    CDialogResponder(const CDialogResponder&) = delete;
    CDialogResponder& operator=(const CDialogResponder&) = delete;
    bool Answered() const { return m_answered; }

private:
    static LRESULT CALLBACK Hook(int code, WPARAM wp, LPARAM lp);
    std::string m_title;
    std::function<void(HWND)> m_answer;
    bool m_answered = false;
    HHOOK m_hook;
};

// Reading a box window, in this process or another: its text, title and the style that produced it.
bool IsMessageBox(HWND window);
ShownBox ReadMessageBox(HWND box);
// The style a box shows: its buttons, its icon (read only in this process) and its default button.
UINT StyleOfBox(HWND box);
// A box's buttons as the user reads them, e.g. "OK" or "Yes No Cancel".
std::string ButtonsOf(UINT style);
// Code page 932 text as UTF-8, for readable failure messages.
std::string Utf8(const std::string& cp932);
