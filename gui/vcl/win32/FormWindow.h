// SPDX-FileCopyrightText: 2026 E. Zins
// SPDX-License-Identifier: MIT

#pragma once

#include <windows.h>

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "vcl/StoredForm.h"

namespace win32 {

// A top-level window and its controls, as TForm's hooks build them from the
// stored form: a sizeable window with system menu, minimize and maximize
// boxes at the stored screen position, the stored colour as background,
// and for each TLabel, TEdit and TButton a STATIC, EDIT or BUTTON control.
//
// The stored font ("MS Sans Serif", FontHeight -11 at 96 dpi) is made for
// the window's DPI and made again whenever the window moves to a monitor of
// another DPI; then OnFontChanged lays the form out anew. Labels size
// themselves to their caption and paint dark text on the stored colour
// (FormLabels.cpp); one whose description makes its text selectable is a
// borderless read-only EDIT, with a context menu of its own ("Kopieren",
// "Alles auswählen"). Tab order is the stored one, walked by the dialog
// keyboard handling (DialogKeys.cpp).
class FormWindow {
public:
    // The window class of every form.
    static constexpr wchar_t kClassName[] = L"TForm";

    enum class Kind { Label, Edit, Button };

    struct Control {
        std::wstring name;
        Kind kind = Kind::Label;
        HWND handle = nullptr;
        bool bold = false;
        bool selectable = false;     // a label whose text the mouse can select and copy
        HWND buddy = nullptr;        // a label's: the control it names
        std::function<void()> click; // a button's: runs on click, Space, Enter
    };

    // The window, hidden, without controls. Throws std::runtime_error when
    // Windows cannot make it.
    explicit FormWindow(const TStoredForm& form);
    ~FormWindow();
    FormWindow(const FormWindow&) = delete;
    FormWindow& operator=(const FormWindow&) = delete;

    HWND Handle() const { return handle_; }

    // Adds the control `stored`, unplaced. Throws std::runtime_error when
    // Windows cannot make it.
    Control& Add(const TStoredControl& stored);
    // Orders the child windows so that Tab walks `tabStops`, each preceded
    // by the label that names it (from which screen readers take its name).
    void SetTabOrder(const std::vector<Control*>& tabStops);

    // The text height of the form's font at the window's DPI.
    int TextHeight() const { return textHeight_; }
    // The size `text` takes in `control`'s font.
    SIZE TextExtent(const Control& control, std::wstring_view text) const;
    // Moves `control` to `bounds` (left, top, width, height) in the client area.
    void Place(const Control& control, int left, int top, int width, int height) const;
    // Sizes `label` to its caption, keeping its top-left corner.
    void FitLabel(const Control& label) const;
    // The client area to width × height.
    void SizeClient(int width, int height) const;

    // What the layer's controls do, each through its control's window:
    // a label's or button's caption, an edit's text;
    std::wstring Text(const Control& control) const;
    // sets it (a label then fits itself to it);
    void SetText(const Control& control, std::wstring_view text) const;
    // gives `control` the focus now if the window is active, else when it
    // is activated next;
    void Focus(const Control& control);
    // selects an edit's whole text, the caret at its end.
    void SelectAll(const Control& control) const;

    // After the fonts were made anew for another DPI: lays the form out.
    std::function<void()> OnFontChanged;
    // When the window is destroyed.
    std::function<void()> OnDestroy;

    // The message loop's keyboard handling for the active form, if any:
    // Enter on a button, then Tab, Shift+Tab and Space through
    // IsDialogMessage. True when it handled `message`. (DialogKeys.cpp)
    static bool PreTranslate(const MSG& message);

private:
    // Runs a button's click. The handler the layer set reports its own
    // errors; noexcept is the last fence before Windows' code.
    static void Click(const Control& button) noexcept
    {
        if (button.click)
            button.click();
    }
    // The control whose window is `handle`, or nullptr.
    Control* Find(HWND handle);
    static FormWindow* Of(HWND window);
    static LRESULT CALLBACK WindowProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    LRESULT Handle(UINT message, WPARAM wParam, LPARAM lParam);

    void MakeFonts(UINT dpi);
    void SetFont(const Control& control) const;
    void ShowLabelMenu(const Control& label, LPARAM at);
    static LRESULT CALLBACK LabelProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR id,
                                           DWORD_PTR form);
    HFONT FontOf(const Control& control) const { return control.bold ? boldFont_ : font_; }

    HWND handle_ = nullptr;
    std::vector<std::unique_ptr<Control>> controls_;
    std::wstring fontFamily_;
    int fontHeight_ = -11; // at 96 dpi, negative: character height
    UINT dpi_ = 96;
    int textHeight_ = 13;
    HFONT font_ = nullptr;
    HFONT boldFont_ = nullptr;
    COLORREF color_ = RGB(0xF0, 0xF0, 0xF0);
    COLORREF textColor_ = RGB(0, 0, 0);
    HBRUSH brush_ = nullptr;
    HWND focus_ = nullptr; // the control that had the focus when the window was left
};

} // namespace win32
