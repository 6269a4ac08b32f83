#include "vcl/web/FormPage.h"

#include <cmath>
#include <stdexcept>

namespace web {

namespace {

std::string Pixels(double value)
{
    return std::to_string(value) + "px";
}

void SetStyle(val& element, std::string_view property, const std::string& value)
{
    element["style"].call<void>("setProperty", Js(property), Js(value));
}

val CreateControlElement(const StoredControl& stored, FormPage::Kind& kind)
{
    if (stored.ClassName == "TEdit") {
        kind = FormPage::Kind::Edit;
        val edit = CreateElement("input", "vcl-edit");
        edit.set("type", Js("text"));
        // The full keyboard on a phone: a German decimal keypad may offer
        // only ',', and numbers take '.', '-', 'e' and blanks.
        for (const char* attribute : {"autocomplete", "autocorrect", "autocapitalize"})
            edit.call<void>("setAttribute", Js(attribute), Js("off"));
        edit.set("spellcheck", false);
        return edit;
    }
    if (stored.ClassName == "TButton") {
        kind = FormPage::Kind::Button;
        val button = CreateElement("button", "vcl-button");
        button.set("type", Js("button"));
        button.set("textContent", Js(stored.Caption));
        return button;
    }
    if (stored.ClassName == "TLabel") {
        kind = FormPage::Kind::Label;
        // A label naming a field is that field's label for assistive
        // technology; a selectable one is the form's output, announced
        // politely whenever it changes.
        const bool names = !stored.Buddy.empty();
        val label = CreateElement(names ? "label" : "span",
                                  stored.Selectable ? "vcl-label vcl-selectable" : "vcl-label");
        if (names)
            label.set("htmlFor", Js(stored.Buddy));
        else if (stored.Selectable)
            label.call<void>("setAttribute", Js("role"), Js("status"));
        label.set("textContent", Js(stored.Caption));
        return label;
    }
    throw std::runtime_error("the control " + stored.Name + " is of a class the layer does not know (" +
                             stored.ClassName + ")");
}

} // namespace

FormPage::FormPage(const StoredForm& stored)
    : panel_(CreateElement("div", "vcl-form")), title_(stored.Title),
      font_(std::to_string(std::abs(stored.FontHeight)) + "px \"DejaVu Sans Condensed\""),
      tabOrder_(stored.TabOrder)
{
    panel_.set("id", Js(stored.ClassName));
    panel_.set("hidden", true);
    SetStyle(panel_, "background-color", stored.Color.empty() ? "rgb(240, 240, 240)" : stored.Color);
    SetStyle(panel_, "color", stored.TextColor.empty() ? "rgb(0, 0, 0)" : stored.TextColor);
    SetStyle(panel_, "font-size", Pixels(std::abs(stored.FontHeight)));
}

FormPage::~FormPage()
{
    panel_.call<void>("remove");
}

int FormPage::TextHeight() const
{
    val context = CreateElement("canvas", "").call<val>("getContext", Js("2d"));
    context.set("font", Js(font_));
    const val metrics = context.call<val>("measureText", Js("Xg"));
    return static_cast<int>(std::lround(metrics["fontBoundingBoxAscent"].as<double>()) +
                            std::lround(metrics["fontBoundingBoxDescent"].as<double>()));
}

FormPage::Control& FormPage::CreateControl(const StoredControl& stored)
{
    Kind kind = Kind::Label;
    val element = CreateControlElement(stored, kind);
    element.set("id", Js(stored.Name));
    if (stored.Bold)
        SetStyle(element, "font-weight", "bold");
    if (kind == Kind::Label)
        SetStyle(element, "background-color", stored.Color.empty() ? "inherit" : stored.Color);
    panel_.call<void>("appendChild", element);
    controls_.push_back(std::make_unique<Control>(Control{stored.Name, kind, element, {}, false}));
    return *controls_.back();
}

void FormPage::Place(Control& control, const TBounds& bounds)
{
    SetStyle(control.Element, "left", Pixels(bounds.Left));
    SetStyle(control.Element, "top", Pixels(bounds.Top));
    SetStyle(control.Element, "width", Pixels(bounds.Width));
    SetStyle(control.Element, "height", Pixels(bounds.Height));
}

void FormPage::ConnectClick(Control& button, std::function<void()> click)
{
    button.Click = std::move(click);
    Control* const target = &button;
    Listen(button.Element, "click", [target](val) { target->Click(); });
    // The keys are the button's own, not the browser's: the browser clicks
    // again on every repeated Enter and takes Enter with any modifier.
    Listen(button.Element, "keydown", [target](val event) {
        const std::string key = event["key"].as<std::string>();
        if (key != " " && key != "Enter")
            return;
        event.call<void>("preventDefault");
        if (event["repeat"].as<bool>())
            return;
        if (key == " ") {
            target->SpaceDown = true;
            target->Element["classList"].call<void>("add", Js("vcl-pressed"));
        } else if (IsPlainKey(event, "Enter")) {
            target->Click();
        }
    });
    Listen(button.Element, "keyup", [target](val event) {
        if (event["key"].as<std::string>() != " ")
            return;
        event.call<void>("preventDefault");
        if (!target->SpaceDown)
            return;
        target->SpaceDown = false;
        target->Element["classList"].call<void>("remove", Js("vcl-pressed"));
        target->Click();
    });
    Listen(button.Element, "blur", [target](val) {
        target->SpaceDown = false;
        target->Element["classList"].call<void>("remove", Js("vcl-pressed"));
    });
}

void FormPage::FitLabel(Control& label)
{
    // Its caption on one line, blanks kept (the style sheet's white-space),
    // sizes it.
    SetStyle(label.Element, "width", "auto");
    SetStyle(label.Element, "height", "auto");
}

void FormPage::SetClientSize(int width, int height)
{
    clientWidth_ = width;
    SetStyle(panel_, "width", Pixels(width));
    SetStyle(panel_, "height", Pixels(height));
}

void FormPage::Show()
{
    // The document's order is the Tab order: each tab stop after the
    // labels that name it, then the rest as stored.
    val ordered = val::array();
    for (const std::string& name : tabOrder_) {
        for (const auto& control : controls_)
            if (control->Type == Kind::Label && control->Element["htmlFor"].isString() &&
                control->Element["htmlFor"].as<std::string>() == name)
                ordered.call<void>("push", control->Element);
        for (const auto& control : controls_)
            if (control->Name == name)
                ordered.call<void>("push", control->Element);
    }
    for (const auto& control : controls_) {
        if (ordered.call<bool>("includes", control->Element))
            continue;
        if (control->Type != Kind::Label)
            control->Element.set("tabIndex", -1); // not a tab stop
        ordered.call<void>("push", control->Element);
    }
    const int count = ordered["length"].as<int>();
    for (int index = 0; index < count; ++index)
        panel_.call<void>("appendChild", ordered[index]);

    val document = Document();
    document.set("title", Js(title_));
    document["body"].call<void>("appendChild", panel_);
    panel_.set("hidden", false);
    FitToScreen();
    Listen(val::global("window"), "resize", [this](val) { FitToScreen(); });
    for (const std::string& name : tabOrder_)
        for (const auto& control : controls_)
            if (control->Name == name && control->Type != Kind::Label) {
                control->Element.call<void>("focus");
                return;
            }
}

void FormPage::FitToScreen()
{
    const double screenWidth = Document()["documentElement"]["clientWidth"].as<double>();
    const bool narrow = clientWidth_ > 0 && screenWidth < 2.0 * clientWidth_;
    const double zoom = narrow ? screenWidth / clientWidth_ : 1.0;
    Document()["body"]["classList"].call<void>("toggle", Js("narrow"), narrow);
    // The error box goes with the form.
    SetStyle(panel_, "zoom", std::to_string(zoom));
    val root = Document()["documentElement"];
    SetStyle(root, "--vcl-zoom", std::to_string(zoom));
}

const std::vector<std::unique_ptr<FormPage::Control>>& FormPage::Controls() const
{
    return controls_;
}

} // namespace web
