#pragma once

#include <windows.h>

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "StoredForm.h"

namespace win32 {

// A top-level window and its controls, built from a stored form
// description: a sizeable window with system menu, minimize and maximize
// boxes at the stored screen position, the stored colour as background,
// and for each TLabel, TEdit and TButton a STATIC, EDIT or BUTTON control.
//
// The stored font ("MS Sans Serif", FontHeight -11 at 96 dpi) is made for
// the window's DPI; its text height measured on the display over the stored
// TextHeight scales every stored position and size, again whenever the
// window moves to a monitor of another DPI. Labels size themselves to their
// caption and paint dark text on the stored colour; one whose description
// makes its text selectable is a borderless read-only EDIT, with a context
// menu of its own ("Kopieren", "Alles auswählen"). Tab order is the stored
// one, walked by the dialog keyboard handling (IsDialogMessage), which also
// selects an edit's whole text when Tab or Shift+Tab reaches it. Each
// control carries its stored name as the window property "VclName" (a
// global atom), so that a test driving the program from outside finds it.
class FormWindow {
public:
    enum class Kind { Label, Edit, Button };

    struct Control {
        std::wstring name;
        Kind kind = Kind::Label;
        HWND handle = nullptr;
        StoredRect stored;
        bool bold = false;
        std::wstring onClick;       // a button's stored OnClick handler name, or empty
        bool selectable = false;    // a label whose text the mouse can select and copy
        std::function<void()> click; // a button's: runs on click, Space, Enter
    };

    // Builds the window, hidden. Throws std::runtime_error for a control
    // class the backend does not know.
    explicit FormWindow(const StoredForm& stored);
    ~FormWindow();
    FormWindow(const FormWindow&) = delete;
    FormWindow& operator=(const FormWindow&) = delete;

    HWND Handle() const { return handle_; }

    // The stored control `name`, or nullptr when the form has none.
    Control* Find(std::wstring_view name);
    const std::vector<std::unique_ptr<Control>>& Controls() const { return controls_; }

    // A label's or button's caption, an edit's text.
    std::wstring Text(const Control& control) const;
    // Sets it; a label then sizes itself to the new caption.
    void SetText(const Control& control, std::wstring_view text);

    // Gives `control` the focus now if the window is active, else when it
    // is activated next.
    void Focus(const Control& control);

    // Called with the window's HWND when it is destroyed.
    std::function<void()> OnDestroy;

    // The message loop's keyboard handling for the active form, if any:
    // Enter on a button, then Tab, Shift+Tab and Space through
    // IsDialogMessage. True when it handled `message`.
    static bool PreTranslate(const MSG& message);

private:
    // The control whose window is `handle`, or nullptr.
    Control* Find(HWND handle);
    static HWND ActiveDialog();
    static LRESULT CALLBACK WindowProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    LRESULT Handle(UINT message, WPARAM wParam, LPARAM lParam);

    void CreateControls(const StoredWidget& form, const std::vector<std::wstring>& tabStops);
    void ApplyDpi(UINT dpi, const RECT* suggested);
    void FitLabel(const Control& label) const;
    void ShowLabelMenu(const Control& label, LPARAM at);
    static LRESULT CALLBACK LabelProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR id,
                                           DWORD_PTR form);
    HFONT FontOf(const Control& control) const { return control.bold ? boldFont_ : font_; }

    HWND handle_ = nullptr;
    std::vector<std::unique_ptr<Control>> controls_;
    std::wstring fontFamily_;
    int fontHeight_ = -11;       // at 96 dpi, negative: character height
    int storedTextHeight_ = 13;
    int storedWidth_ = 0;  // outer size as designed
    int storedHeight_ = 0;
    int textHeight_ = 13;
    HFONT font_ = nullptr;
    HFONT boldFont_ = nullptr;
    COLORREF color_ = RGB(0xF0, 0xF0, 0xF0);
    COLORREF textColor_ = RGB(0, 0, 0);
    HBRUSH brush_ = nullptr;
    HWND focus_ = nullptr; // the control that had the focus when the window was left
};

} // namespace win32
