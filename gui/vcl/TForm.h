#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "vcl/TButton.h"
#include "vcl/TControl.h"
#include "vcl/TEdit.h"
#include "vcl/TLabel.h"
#include "vcl/TObject.h"

// A form's stored description, compiled into the program from its form file
// by the backend's build step: rendite_add_form(TARGET Name.ui) defines
// `extern const TFormDescription NameForm;` (Unit1.ui → Unit1Form). What it
// holds is the backend's business.
struct TFormDescription;

// A rectangle in pixels: its top-left corner and its size.
struct TBounds {
    int Left = 0;
    int Top = 0;
    int Width = 0;
    int Height = 0;

    friend bool operator==(const TBounds&, const TBounds&) = default;
};

// A top-level window built from a stored form description: sizeable border,
// system menu, minimize and maximize boxes, no layout (the controls keep
// their places when it is resized). A form class derives from TForm,
// publishes its fields and registers its handlers, then loads its
// description.
//
// What the description stores besides the toolkit's own properties, as
// dynamic properties of the form: its outer bounds as designed (Left, Top,
// Width, Height), the font's height in pixels (FontHeight, negative as
// stored), the text height the layout was designed for (TextHeight); of a
// button, the name of its OnClick handler. PixelsPerInch and OldCreateOrder
// are kept as the design recorded them; nothing reads them.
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

    // `bounds` scaled by textHeight / storedTextHeight: each edge is scaled
    // and rounded to the nearest pixel, so controls that touch or align
    // still do. [shared]
    static TBounds ScaledBounds(const TBounds& bounds, int textHeight, int storedTextHeight);

    // The client area for a stored outer size, at the design's text height:
    // the outer size less the frame of the system it was designed on (a
    // 4-pixel sizeable border on each side and a 19-pixel caption). [shared]
    static TBounds StoredClientBounds(int outerWidth, int outerHeight);

    // What the backend's Load uses:

    // For Load: takes `control` into the form and binds the published field
    // of its name; a field of another class stops the program. [shared]
    void Adopt(std::unique_ptr<TControl> control);

    // For Load: the registered handler `handlerName`, which control
    // `controlName`'s event `event` names. A name no handler answers to
    // stops the program with a message naming it. [shared]
    TNotifyEvent HandlerFor(const std::string& controlName, const std::string& event,
                            const std::string& handlerName) const;

    // For Load: stops the program if a published field was not bound. [shared]
    void CheckPublished() const;

    // The controls, in the order Load adopted them. [shared]
    const std::vector<std::unique_ptr<TControl>>& Controls() const;

    // The form's class name as the description gives it ("TForm1"), for
    // messages. [shared]
    const std::string& ClassName() const;
    // For Load: sets ClassName. [shared]
    void SetClassName(std::string className);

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

    // Backend: builds the window from `description`, in this order:
    // 1. the window, its title, colours, fonts (family and bold as stored,
    //    every font at the stored FontHeight in pixels) and the controls
    //    with their texts and the stored tab order;
    // 2. every stored control position and size scaled by ScaledBounds with
    //    the text height of the form's font on this display over the stored
    //    TextHeight;
    // 3. a TEdit, TLabel or TButton for each control, by its stored class,
    //    handed to Adopt (which binds the published field of its name);
    // 4. each button's OnClick from HandlerFor the stored name, if any;
    // 5. the labels sized to their captions;
    // 6. the client area StoredClientBounds(Width, Height), scaled as in 2,
    //    and the window at the stored Left, Top in screen pixels, unscaled;
    // 7. CheckPublished.
    // A description the backend cannot read stops the program (Halt).
    void Load(const TFormDescription& description);

private:
    using Binder = std::function<bool(TControl&)>;
    void PublishField(const std::string& name, Binder binder);

    struct Published {
        Binder Bind;
        bool Bound = false;
    };

    // Declared first, so that the controls go before the window they refer to.
    std::unique_ptr<Impl> impl_;
    std::string className_;
    std::vector<std::unique_ptr<TControl>> controls_;
    std::map<std::string, Published, std::less<>> published_;
    std::map<std::string, TNotifyEvent, std::less<>> handlers_;
};
