// SPDX-FileCopyrightText: 2026 E. Zins
// SPDX-License-Identifier: MIT

#pragma once

// Drives rendite.exe from outside, as a user would: it starts the program,
// finds its window and controls (by the name each control carries), types
// and clicks through real input (SendInput), reads the window back through
// its own messages, and watches for the error box.

#include <windows.h>

#include <string>
#include <vector>

namespace wintest {

// What the program gets to start or to react, in ms: generous, as the
// machine may be busy; a wait that runs out fails.
inline constexpr DWORD kPatience = 10000;

// Polls `condition` until it holds, at most `ms`; whether it held.
template <class Condition>
bool WaitFor(Condition condition, DWORD ms = kPatience)
{
    for (DWORD waited = 0; waited < ms; waited += 10) {
        if (condition())
            return true;
        Sleep(10);
    }
    return condition();
}

// get() once it equals `expected`, or after `ms` whatever it is: for an
// expectation on an effect of input, which the program may be slow to show.
template <class Get, class T>
auto Eventually(Get get, const T& expected, DWORD ms = kPatience)
{
    WaitFor([&] { return get() == expected; }, ms);
    return get();
}

// What an error box showed while it was open.
struct SeenBox {
    std::wstring Title;
    std::wstring Text;
    std::vector<std::wstring> Buttons; // the visible ones, '&' removed
    HWND Owner = nullptr;
    bool StopIcon = false;             // its icon is the system's stop icon
    bool Modal = false;                // the owner was disabled while it was open
};

class Driver {
public:
    // Starts `program` and waits for its main window.
    explicit Driver(const std::wstring& program);
    // Closes the window if it is still open and waits for the program.
    ~Driver();

    HWND Form() const { return form_; }
    // The control of the form named `name`; fails the test when missing.
    HWND Control(const wchar_t* name) const;
    // The stored name of `control`, or "" for none.
    static std::wstring NameOf(HWND control);

    // The focused window of the program's thread.
    HWND Focus() const;
    // Brings the form to the front, as after closing a box.
    void Activate() const;

    // Real input: a key with modifiers held, a text typed as characters,
    // a left or right click at the centre of a control.
    void Key(WORD virtualKey, std::vector<WORD> modifiers = {}, bool extended = false) const;
    // Typing into an edit waits for each character to arrive in its text
    // (a failure of the test when one does not).
    void Type(const std::wstring& text) const;
    // Tab (Shift+Tab with `back`), once the focus has left the control that
    // had it; a failure of the test when it does not move.
    void Tab(bool back = false) const;
    void Click(HWND control, bool right = false) const;

    // Waits until the program has handled all input sent to it.
    void Settle() const;

    // The window's text (a label's caption, an edit's text).
    static std::wstring Text(HWND window);
    // An edit's selection [start, end).
    static std::pair<DWORD, DWORD> Selection(HWND edit);
    // Bounds in the form's client coordinates.
    RECT Bounds(HWND control) const;

    // Presses a key that should open the error box, records the box and
    // closes it with a click on its button; Shown false if none came.
    bool KeyOpensBox(WORD virtualKey, SeenBox& seen) const;

    // Right-clicks `control` and waits for the context menu it opens; false
    // when none opens.
    bool OpensContextMenu(HWND control) const;

    // The clipboard's text ("" when it holds none); SetClipboardText puts one there.
    static std::wstring ClipboardText();
    static void SetClipboardText(const std::wstring& text);

    // The exit code once the program has ended, waiting at most `ms`.
    DWORD WaitForExit(DWORD ms) const;

    // The screen's pixels in `bounds`, row by row, as a 32-bit DIB holds
    // them: 0x00RRGGBB.
    static std::vector<COLORREF> GrabScreen(const RECT& bounds);
    // The form's client area in screen coordinates.
    RECT ClientOnScreen() const;
    // Saves the form's client area as a PNG.
    void SaveScreenshot(const std::wstring& path) const;

private:
    PROCESS_INFORMATION process_{};
    HWND form_ = nullptr;
};

// The text height of "MS Sans Serif" at height -11 on this display, as the
// program measures it, and the font itself (regular or bold).
HFONT FormFont(bool bold);
int FormTextHeight();
// The size a caption takes in the form's font.
SIZE CaptionSize(const std::wstring& caption, bool bold);

// `caption` drawn in the form's font (regular or bold), black on `ground`,
// from the left edge of a bitmap width × height: its pixels as GrabScreen
// gives them.
std::vector<COLORREF> DrawnCaption(const std::wstring& caption, bool bold, COLORREF ground, int width, int height);
// The first and last column of `pixels` (`width` columns a row) with a dark
// pixel in it, text on a light ground; {-1, -1} for none.
std::pair<int, int> InkColumns(const std::vector<COLORREF>& pixels, int width);

// The program next to this test's executable.
std::wstring ProgramBeside(const wchar_t* fileName);

} // namespace wintest
