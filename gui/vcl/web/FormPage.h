#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "vcl/TForm.h"
#include "vcl/web/Dom.h"
#include "vcl/web/StoredForm.h"

namespace web {

// A form as elements of the page: a panel in the form's colour and font,
// each control absolutely placed in it. What Load asks of the backend are
// the hooks below: create a control, place it, connect its click, fit a
// label, size the client area, show the form.
class FormPage {
public:
    enum class Kind { Edit, Label, Button };

    struct Control {
        std::string Name;
        Kind Type;
        val Element;
        std::function<void()> Click; // a button's
        bool SpaceDown = false;      // Space went down on the button and is not up yet
    };

    // The panel for `stored`, not yet in the page.
    explicit FormPage(const StoredForm& stored);
    // Takes the panel out of the page.
    ~FormPage();
    FormPage(const FormPage&) = delete;
    FormPage& operator=(const FormPage&) = delete;

    // The text height of the form's font, in CSS pixels: its ascent and
    // descent, each rounded.
    int TextHeight() const;

    // A control of the stored class (TEdit, TLabel, TButton); another class
    // is a std::runtime_error.
    Control& CreateControl(const StoredControl& stored);
    void Place(Control& control, const TBounds& bounds);
    // A button clicks once on each mouse click (or activation by assistive
    // technology), on Space when it is released, and on Enter with no
    // modifier; a held key clicks once.
    void ConnectClick(Control& button, std::function<void()> click);
    // The label takes the size of its caption; its top-left corner stays.
    void FitLabel(Control& label);
    void SetClientSize(int width, int height);
    // Puts the panel into the page, its controls in the stored tab order,
    // and gives the first of them the focus.
    void Show();

    const std::vector<std::unique_ptr<Control>>& Controls() const;

private:
    // On a screen narrower than twice the form, the form is scaled as a
    // whole to the screen's width.
    void FitToScreen();

    val panel_;
    std::string title_;
    std::string font_;
    std::vector<std::string> tabOrder_;
    std::vector<std::unique_ptr<Control>> controls_;
    int clientWidth_ = 0;
};

} // namespace web
