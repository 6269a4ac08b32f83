// SPDX-FileCopyrightText: 2026 E. Zins
// SPDX-License-Identifier: MIT

#include "vcl/web/FormPage.h"

#include "vcl/web/Announcer.h"

#include <cmath>
#include <cstdlib>

namespace web {

namespace {

// The room a button's frame takes on either side of its caption.
constexpr int kButtonFrame = 2;

std::string Pixels(double value)
{
    return std::to_string(value) + "px";
}

std::string Css(const TStoredColor& color)
{
    return "rgb(" + std::to_string(color.Red) + ", " + std::to_string(color.Green) + ", " +
           std::to_string(color.Blue) + ")";
}

void SetStyle(val& element, std::string_view property, const std::string& value)
{
    element["style"].call<void>("setProperty", Js(property), Js(value));
}

val CreateControlElement(const TStoredControl& stored, FormPage::Kind& kind)
{
    if (stored.ClassName == "TEdit") {
        kind = FormPage::Kind::Edit;
        val edit = CreateElement("input", "vcl-edit");
        edit.set("type", Js("text"));
        edit.set("value", Js(stored.Caption));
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
    kind = FormPage::Kind::Label;
    const bool names = !stored.Buddy.empty();
    val label = CreateElement(names ? "label" : "span", stored.Selectable ? "vcl-label vcl-selectable" : "vcl-label");
    label.set("textContent", Js(stored.Caption));
    return label;
}

// The metrics of the page's own fonts, written into the page at build time
// (page.py): the same on every engine, whatever each rounds when it measures.
const val& FontMetrics()
{
    static const val metrics = val::global("JSON").call<val>(
        "parse", Document().call<val>("getElementById", Js("vcl-font-metrics"))["textContent"]);
    return metrics;
}

void SetPressed(FormPage::Control& button, bool pressed)
{
    button.SpaceDown = pressed;
    button.Element["classList"].call<void>("toggle", Js("vcl-pressed"), pressed);
}

} // namespace

FormPage::FormPage(const TStoredForm& form)
    : panel_(CreateElement("div", "vcl-form")), title_(form.Caption),
      font_(std::to_string(std::abs(form.FontHeight)) + "px \"DejaVu Sans Condensed\"")
{
    panel_.set("id", Js(form.ClassName));
    SetStyle(panel_, "background-color", Css(form.Color));
    SetStyle(panel_, "color", Css(form.FontColor));
    SetStyle(panel_, "font-size", Pixels(std::abs(form.FontHeight)));
}

FormPage::~FormPage()
{
    panel_.call<void>("remove");
}

FormPage::Control& FormPage::CreateControl(const TStoredControl& stored)
{
    Kind kind = Kind::Label;
    val element = CreateControlElement(stored, kind);
    element.set("id", Js(stored.Name));
    SetStyle(element, "font-weight", stored.Bold ? "bold" : "normal");
    if (kind == Kind::Label)
        SetStyle(element, "background-color", stored.Color ? Css(*stored.Color) : "inherit");
    panel_.call<void>("appendChild", element);
    controls_.push_back(std::make_unique<Control>(Control{stored.Name, kind, stored.Bold, element, {}, false}));
    return *controls_.back();
}

void FormPage::Link(Control& label, const Control& control)
{
    label.Element.set("htmlFor", Js(control.Name));
}

void FormPage::SetTabOrder(const std::vector<Control*>& tabStops)
{
    val ordered = val::array();
    for (Control* stop : tabStops) {
        for (const auto& control : controls_)
            if (control->Type == Kind::Label && control->Element["htmlFor"].isString() &&
                control->Element["htmlFor"].as<std::string>() == stop->Name)
                ordered.call<void>("push", control->Element);
        ordered.call<void>("push", stop->Element);
    }
    for (const auto& control : controls_) {
        if (ordered.call<bool>("includes", control->Element))
            continue;
        if (control->Type != Kind::Label)
            control->Element.set("tabIndex", -1);
        ordered.call<void>("push", control->Element);
    }
    const int count = ordered["length"].as<int>();
    for (int index = 0; index < count; ++index)
        panel_.call<void>("appendChild", ordered[index]); // moves it to the end
    firstTabStop_ = tabStops.empty() ? nullptr : tabStops.front();
}

void FormPage::ConnectClick(Control& button, std::function<void()> click)
{
    button.Click = std::move(click);
    Control* const target = &button;
    Listen(button.Element, "click", [target](val) { target->Click(); });
    ListenButtonKeys(
        button.Element, [target] { return target->SpaceDown; }, [target](bool down) { SetPressed(*target, down); },
        [target] { target->Click(); });
    Listen(button.Element, "blur", [target](val) { SetPressed(*target, false); });
}

double FormPage::TextWidth(const std::string& text, bool bold) const
{
    const val known = FontMetrics()["widths"][bold ? "bold" : "normal"][text];
    if (known.isNumber())
        return known.as<double>();
    // A text the form file does not have, as this engine measures it.
    val context = CreateElement("canvas", "").call<val>("getContext", Js("2d"));
    context.set("font", Js((bold ? "bold " : "") + font_));
    return context.call<val>("measureText", Js(text))["width"].as<double>();
}

int FormPage::TextHeight() const
{
    return FontMetrics()["textHeight"].as<int>();
}

int FormPage::CaptionWidth(const Control& control) const
{
    const int width =
        static_cast<int>(std::ceil(TextWidth(control.Element["textContent"].as<std::string>(), control.Bold)));
    return control.Type == Kind::Button ? width + 2 * kButtonFrame : width;
}

void FormPage::Place(Control& control, const TBounds& bounds)
{
    SetStyle(control.Element, "left", Pixels(bounds.Left));
    SetStyle(control.Element, "top", Pixels(bounds.Top));
    SetStyle(control.Element, "width", Pixels(bounds.Width));
    SetStyle(control.Element, "height", Pixels(bounds.Height));
}

void FormPage::FitLabel(Control& label)
{
    // Its caption on one line, blanks kept (the style sheet's white-space),
    // sizes it.
    SetStyle(label.Element, "width", "auto");
    SetStyle(label.Element, "height", "auto");
}

void FormPage::SizeClient(int width, int height)
{
    clientWidth_ = width;
    clientHeight_ = height;
    SetStyle(panel_, "width", Pixels(width));
    SetStyle(panel_, "height", Pixels(height));
}

void FormPage::Show()
{
    val document = Document();
    document.set("title", Js(title_));
    // The windows named by the page's title: a screen reader says it as the
    // focus comes in, as the page opens, where it says a window's title on
    // the desktop. The group's role is the page's own: a role set now would
    // make the browser replace the group in its accessibility tree just as
    // the focus comes in, and a screen reader lose the focus.
    val windows = Windows();
    windows.call<void>("setAttribute", Js("aria-label"), Js(title_));
    windows.call<void>("prepend", panel_); // before the error box's layer
    ClearAnnouncement(); // the page's live region, empty: what the form shows at first is no news
    FitToScreen();
    Listen(val::global("window"), "resize", [this](val) { FitToScreen(); });
    if (firstTabStop_ != nullptr)
        firstTabStop_->Element.call<void>("focus");
}

void FormPage::FitToScreen()
{
    const double screenWidth = Document()["documentElement"]["clientWidth"].as<double>();
    const bool narrow = clientWidth_ > 0 && screenWidth < 2.0 * clientWidth_;
    const double scale = narrow ? screenWidth / clientWidth_ : 1.0;
    const std::string zoom = std::to_string(scale);
    Document()["body"]["classList"].call<void>("toggle", Js("narrow"), narrow);
    SetStyle(panel_, "transform", narrow ? "scale(" + zoom + ")" : std::string("none"));
    // A transform leaves the panel's box as it was: the page below it grows by
    // what the scale adds.
    SetStyle(panel_, "margin-bottom", narrow ? Pixels(clientHeight_ * (scale - 1.0)) : std::string(""));
    val root = Document()["documentElement"];
    SetStyle(root, "--vcl-zoom", zoom); // the error box's
}

} // namespace web
