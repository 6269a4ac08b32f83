// SPDX-FileCopyrightText: 2026 E. Zins
// SPDX-License-Identifier: MIT

#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "vcl/StoredForm.h"
#include "vcl/web/Dom.h"

namespace web {

// A form as elements of the page: a panel in the form's colour and font,
// each control absolutely placed in it. TForm's hooks (vcl/web/TForm.cpp)
// are thin calls of these.
class FormPage {
public:
    enum class Kind { Edit, Label, Button };

    struct Control {
        std::string Name;
        Kind Type;
        bool Bold;
        val Element;
        std::function<void()> Click; // a button's
        bool SpaceDown = false;      // Space went down on the button and is not up yet
    };

    // The panel for `form`, not yet in the page.
    explicit FormPage(const TStoredForm& form);
    // Takes the panel out of the page.
    ~FormPage();
    FormPage(const FormPage&) = delete;
    FormPage& operator=(const FormPage&) = delete;

    // A control of the stored class (TEdit, TLabel, TButton), unplaced; a
    // label that names a field is that field's <label>, a selectable one
    // without is the form's output (its news is told by vcl/web/Announcer).
    Control& CreateControl(const TStoredControl& stored);
    void Link(Control& label, const Control& control);
    // The document's order is the Tab order: each tab stop after the labels
    // that name it, then the rest as stored; a field or button that is no
    // tab stop is skipped by Tab.
    void SetTabOrder(const std::vector<Control*>& tabStops);
    // A button clicks once on each mouse click (or activation by assistive
    // technology), on Space when it is released, and on Enter with no
    // modifier; a held key clicks once.
    void ConnectClick(Control& button, std::function<void()> click);
    // The text height of the form's font, in CSS pixels: its ascent and
    // descent, each rounded, from the font's own metrics.
    int TextHeight() const;
    // The width of `control`'s caption in its font (from the font's
    // advances for the form's own texts), for a button with the frame
    // around it.
    int CaptionWidth(const Control& control) const;
    void Place(Control& control, const TBounds& bounds);
    // The label takes the size of its caption; its top-left corner stays.
    void FitLabel(Control& label);
    void SizeClient(int width, int height);
    // Puts the panel into the page and gives the first tab stop the focus.
    void Show();

private:
    // On a screen narrower than twice the form, the form and its error box
    // are scaled as a whole to the screen's width.
    void FitToScreen();
    double TextWidth(const std::string& text, bool bold) const;

    val panel_;
    std::string title_;
    std::string font_; // the CSS font of the form's text, without weight
    std::vector<std::unique_ptr<Control>> controls_;
    Control* firstTabStop_ = nullptr;
    int clientWidth_ = 0;
    int clientHeight_ = 0;
};

} // namespace web
