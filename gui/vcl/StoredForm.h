// SPDX-FileCopyrightText: 2026 E. Zins
// SPDX-License-Identifier: MIT

#pragma once

#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

// The stored design of a form, as TForm::Load works on it: what the form
// file (a Qt Designer .ui file, such as gui/unit1/Unit1.ui) says, read once
// by ReadStoredForm, in plain C++, for every backend.
//
// Every position and size is as designed, for a font of the stored
// TextHeight; Load scales them to the display.

// A rectangle in pixels: its top-left corner and its size.
struct TBounds {
    int Left = 0;
    int Top = 0;
    int Width = 0;
    int Height = 0;

    friend bool operator==(const TBounds&, const TBounds&) = default;
};

// An RGB colour, each part 0 to 255.
struct TStoredColor {
    int Red = 0;
    int Green = 0;
    int Blue = 0;

    friend bool operator==(const TStoredColor&, const TStoredColor&) = default;
};

// A control of the form: a <widget> inside the form's.
struct TStoredControl {
    std::string Name;      // "Edit1"
    std::string ClassName; // "TEdit", "TLabel" or "TButton"
    TBounds Bounds;        // geometry
    std::string Caption;   // text: a label's or a button's caption, an edit's text
    std::string OnClick;   // a button's handler name, or empty for none
    bool Bold = false;     // font: bold
    bool Selectable = false; // a label whose text the mouse can select (textInteractionFlags)
    std::string Buddy;     // a label: the control it names for screen readers (buddy), or empty
    std::optional<TStoredColor> Color; // its own background (palette, Window), if any
};

// The form: the outer <widget> of the file.
struct TStoredForm {
    std::string ClassName; // "TForm1"
    std::string Caption;   // windowTitle
    // The outer bounds as designed: Left and Top in screen pixels, Width
    // and Height including the designing system's frame.
    int Left = 0;
    int Top = 0;
    int Width = 0;
    int Height = 0;
    int FontHeight = 0; // pixels, negative as stored: the character height
    int TextHeight = 0; // the text height of the form's font the layout is designed for
    std::string FontFamily; // font: family, or empty for the toolkit's
    TStoredColor Color{0xF0, 0xF0, 0xF0}; // palette: Window
    TStoredColor FontColor{0, 0, 0};      // palette: WindowText
    std::vector<std::string> TabOrder;    // <tabstops>, each a control's name
    std::vector<TStoredControl> Controls; // in the file's order

    // The control `name`, or nullptr.
    const TStoredControl* Find(std::string_view name) const;
};

// What ReadStoredForm throws: the message names the form file or the form,
// the control and the property.
class TStoredFormError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The form stored in `text`, the contents of the form file `fileName`.
//
// Required, else it throws "form F: C.P is missing from its description"
// (C the form or the control, P the property); malformed (not an integer,
// a rectangle without its width, a tab stop naming no control) it throws
// "form F: C.P is malformed: why":
// - of the form: the integers Left, Top, Width, Height, FontHeight, TextHeight;
// - of every control: geometry (x, y, width, height).
// Optional: the form's windowTitle, font family and palette (Window,
// WindowText of the active group), <tabstops>; a control's text (a form
// editor stores no empty one), font (bold), OnClick, textInteractionFlags,
// buddy and palette. A control class other
// than TEdit, TLabel and TButton is malformed too. Text that is not XML, or
// not a form file, throws "form file FILE: why".
//
//     const TStoredForm form = ReadStoredForm(text, "Unit1.ui");
//     form.Controls[0].Name;       // "Edit1"
//     form.Controls[0].Bounds;     // {136, 16, 65, 21}
//     form.Find("Button1")->OnClick; // "Button1Click"
TStoredForm ReadStoredForm(std::string_view text, std::string_view fileName);
