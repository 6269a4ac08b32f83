// SPDX-FileCopyrightText: 2026 E. Zins
// SPDX-License-Identifier: MIT

#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "vcl/TButton.h"
#include "vcl/TControl.h"
#include "vcl/TEdit.h"
#include "vcl/TLabel.h"
#include "vcl/StoredForm.h"
#include "vcl/TObject.h"

// A form file built into the program: rendite_add_form(TARGET Name.ui)
// (gui/vcl/AddForm.cmake) defines `extern const TFormDescription NameForm;`
// (Unit1.ui → Unit1Form) with the file's text as it stands. Load reads it
// with ReadStoredForm, the same for every backend.
struct TFormDescription {
    const char* FileName; // "Unit1.ui"
    std::string_view Text;
};

// A top-level window built from a stored form description: sizeable border,
// system menu, minimize and maximize boxes, no layout (the controls keep
// their places when it is resized). A form class derives from TForm,
// publishes its fields and registers its handlers, then loads its
// description.
//
// Load is the same for every backend (TForm.cpp); a backend supplies the
// window and its controls through the hooks below, and nothing else of the
// loading. A backend is the hooks, Show, the constructor and destructor,
// and TControl's, TEdit's, TLabel's and TApplication's backend members.
// For a backend on a toolkit `Kit` (a sketch; vcl/qt/TForm.cpp is a real one):
//
//     struct TForm::Impl { kit::Window Window; };            // vcl/kit/Impl.h
//     struct TControl::Impl { kit::Widget* Widget; };
//
//     void TForm::BuildWindow(const TStoredForm& form)
//     {
//         impl_->Window.SetTitle(form.Caption);
//         impl_->Window.SetFont(form.FontFamily, std::abs(form.FontHeight));
//         impl_->Window.Move(form.Left, form.Top);
//     }
//     int TForm::TextHeight() const { return impl_->Window.FontMetrics().Height(); }
//     TControl::ImplPtr TForm::CreateControl(const TStoredControl& control)
//     {
//         kit::Widget* widget = control.ClassName == "TEdit" ? impl_->Window.AddEdit() : …;
//         widget->SetText(control.Caption);
//         return TControl::ImplPtr(new TControl::Impl{widget});
//     }
//     void TForm::Place(TControl& control, const TBounds& bounds) { control.Backend().Widget->SetGeometry(…); }
//     void TForm::ConnectClick(TButton& button) { button.Backend().Widget->OnClicked([&button] { button.Click(); }); }
//     …
class TForm : public TObject {
public:
    // The backend's side of the form (its window), defined by the backend.
    struct Impl;

    // Backend: destroys the controls, then the window.
    ~TForm() override;

    // The form's window, the backend's side of it. [shared]
    Impl& Backend() const;

    // Backend: shows the window.
    void Show();

    // `bounds` scaled by numerator / denominator (a text height over the
    // stored TextHeight): each edge is scaled and rounded to the nearest
    // pixel, so controls that touch or align still do. [shared]
    static TBounds ScaledBounds(const TBounds& bounds, int numerator, int denominator);

    // The client area for a stored outer size, at the design's text height:
    // the outer size less the frame of the system it was designed on (a
    // 4-pixel sizeable border on each side and a 19-pixel caption). [shared]
    static TBounds StoredClientBounds(int outerWidth, int outerHeight);

    // Places the controls and sizes the window for the current font, as
    // Load does (its steps 5 to 7); a backend calls it again when the
    // font's text height changes (a move to a monitor of another DPI). [shared]
    void Layout();

    // The controls, in the order of the description. [shared]
    const std::vector<std::unique_ptr<TControl>>& Controls() const;

    // The form's class name as the description gives it ("TForm1"), for
    // messages. [shared]
    const std::string& ClassName() const;

    // The form as its description stores it; empty before Load. [shared]
    const TStoredForm& Stored() const;

protected:
    // Backend: an empty, hidden window; Load fills it.
    TForm();

    // Binds `field` to the control of that name and class when the form is
    // loaded. [shared]
    template <class Control>
    void Publish(const std::string& name, Control*& field)
    {
        PublishField(name, [&field](TControl& control) {
            auto* typed = dynamic_cast<Control*>(&control);
            if (typed != nullptr)
                field = typed;
            return typed != nullptr;
        });
    }

    // Makes `handler` the one the description means by `name` (a button's
    // OnClick = "Button1Click"). [shared]
    void RegisterHandler(const std::string& name, TNotifyEvent handler);

    // Builds the window from `description` (ReadStoredForm), in this order:
    // 1. BuildWindow: the window, hidden, with the stored title, colours,
    //    font and screen position;
    // 2. CreateControl for each control, wrapped in the TEdit, TLabel or
    //    TButton of its stored class, binding the published field of its
    //    name;
    // 3. Link for each label with a buddy, then SetTabOrder;
    // 4. each button's OnClick from the handler its description names (a
    //    name no handler answers to stops the program, naming it), and
    //    ConnectClick;
    // 5. Layout: the scale (TextHeight and the captions' CaptionWidth, see
    //    Scale), Place for every control at its scaled stored bounds and
    //    FitLabel for each label;
    // 6. SizeWindow to the scaled StoredClientBounds(Width, Height);
    // 7. a published field that was not bound stops the program.
    // A description that cannot be read stops the program (Halt) with a
    // message naming the form, the control and the property
    // (ReadStoredForm).
    void Load(const TFormDescription& description);

private:
    // The hooks, which each backend defines and Load and Layout call.

    // 1. The window, hidden: title form.Caption, background form.Color,
    //    text colour form.FontColor, every font of the form in
    //    form.FontFamily at |form.FontHeight| pixels (at the display's
    //    DPI), placed with its top-left corner at form.Left, form.Top in
    //    screen pixels.
    void BuildWindow(const TStoredForm& form);
    // 2. The window of `control` in the form's: its class, caption, font
    //    (bold), for a label selectable text and own background colour;
    //    unplaced. Throws TStoredFormError where the backend cannot make it.
    TControl::ImplPtr CreateControl(const TStoredControl& control);
    // 3. `label` names `control` for screen readers.
    void Link(TLabel& label, TControl& control);
    //    The Tab key walks `tabStops` in this order.
    void SetTabOrder(const std::vector<TControl*>& tabStops);
    // 4. Every click of `button` (mouse, Space, Enter) calls button.Click().
    void ConnectClick(TButton& button);
    // 5. The text height of the form's font on this display, in pixels.
    int TextHeight() const;
    //    The width in pixels of `control`'s caption in its font: the room
    //    its text needs, for a button its text and the frame around it.
    int CaptionWidth(const TControl& control) const;
    //    Puts `control` at `bounds` in the window's client area.
    void Place(TControl& control, const TBounds& bounds);
    //    Sizes `label` to its caption, keeping its top-left corner.
    void FitLabel(TLabel& label);
    // 6. The window's client area to width × height.
    void SizeWindow(int width, int height);

    // The scale of the layout: the text height over the stored one, or more
    // where a stored caption would not fit its room in the font used.
    struct Ratio {
        int Numerator;
        int Denominator;
    };
    Ratio Scale() const;

    std::unique_ptr<TControl> MakeControl(const TStoredControl& stored);
    using Binder = std::function<bool(TControl&)>;
    void PublishField(const std::string& name, Binder binder);
    TControl* Find(std::string_view name) const;

    struct Published {
        Binder Bind;
        bool Bound = false;
    };

    // Declared first, so that the controls go before the window they refer to.
    std::unique_ptr<Impl> impl_;
    TStoredForm stored_;
    std::vector<std::unique_ptr<TControl>> controls_;
    std::map<std::string, Published, std::less<>> published_;
    std::map<std::string, TNotifyEvent, std::less<>> handlers_;
};
