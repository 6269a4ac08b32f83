// SPDX-FileCopyrightText: 2026 E. Zins
// SPDX-License-Identifier: MIT

#include "vcl/StoredForm.h"

#include <charconv>
#include <memory>

#include "vcl/XmlElement.h"

namespace {

using vcl::XmlElement;

// Reads the properties of one widget: `owner` is the form's or the
// control's name, for messages.
class Properties {
public:
    // Holds a reference to the widget element, so a Properties must not outlive the parsed tree;
    // formName and owner only label the thrown messages.
    Properties(const XmlElement& widget, std::string formName, std::string owner)
        : widget_(widget), formName_(std::move(formName)), owner_(std::move(owner))
    {
    }

    // The value element (<number>, <rect>, …) of the property `name`, or nullptr.
    const XmlElement* Find(std::string_view name) const
    {
        // Takes the first direct <property> child whose name attribute matches, in document order,
        // so a property given twice yields its first value.
        for (const auto& child : widget_.Children) {
            const std::string* propertyName = child->Attribute("name");
            if (child->Name == "property" && propertyName != nullptr && *propertyName == name) {
                // A matching property without a value element throws, so an empty property is
                // never mistaken for an absent one.
                if (child->Children.empty())
                    Malformed(name, "no value");
                // Only the first child is the value; any later children are ignored.
                return child->Children.front().get();
            }
        }
        return nullptr;
    }

    // Like Find, but an absent property throws, naming form, owner and property.
    const XmlElement& Require(std::string_view name) const
    {
        const XmlElement* value = Find(name);
        if (value == nullptr)
            throw TStoredFormError("form " + formName_ + ": " + owner_ + "." + std::string(name) +
                                   " is missing from its description");
        return *value;
    }

    // Every bad value is reported here as "form F: owner.name is malformed: why"; being noreturn,
    // callers need no value after it.
    [[noreturn]] void Malformed(std::string_view name, const std::string& why) const
    {
        throw TStoredFormError("form " + formName_ + ": " + owner_ + "." + std::string(name) + " is malformed: " + why);
    }

    // The whole text must be a decimal int: from_chars takes a leading minus but no plus sign or
    // spaces, so "+5", " 5" and "5px" throw, as do an empty text and values beyond int's range.
    int Integer(std::string_view name, const XmlElement& element, std::string_view part) const
    {
        const std::string& text = element.Text;
        int value = 0;
        const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
        if (text.empty() || error != std::errc() || end != text.data() + text.size())
            Malformed(name, std::string(part) + " \"" + text + "\" is not an integer");
        return value;
    }

    // The <number> property `name`.
    int Number(std::string_view name) const
    {
        const XmlElement& value = Require(name);
        if (value.Name != "number")
            Malformed(name, "not a <number>");
        return Integer(name, value, "the number");
    }

    // The part `part` of the value `value` of property `name`, an integer.
    int Part(std::string_view name, const XmlElement& value, const char* part) const
    {
        // A missing part counts as malformed, not as missing.
        const XmlElement* element = value.Child(part);
        if (element == nullptr)
            Malformed(name, std::string("no ") + part);
        return Integer(name, *element, part);
    }

    TBounds Rect(std::string_view name) const
    {
        const XmlElement& value = Require(name);
        if (value.Name != "rect")
            Malformed(name, "not a <rect>");
        // The four parts are passed in the order x, y, width, height, e.g. x 10, y 20, width 100,
        // height 25 gives {10, 20, 100, 25}.
        return {Part(name, value, "x"), Part(name, value, "y"), Part(name, value, "width"),
                Part(name, value, "height")};
    }

    // The text of a <string>, <cstring>, <set> or <enum> property, if stored.
    std::optional<std::string> Text(std::string_view name) const
    {
        const XmlElement* value = Find(name);
        if (value == nullptr)
            return std::nullopt;
        // An absent text property is no error and the caller chooses the default, but a present
        // one must be one of these four kinds, each read by its text.
        if (value->Name != "string" && value->Name != "cstring" && value->Name != "set" && value->Name != "enum")
            Malformed(name, "not a <string>");
        return value->Text;
    }

    // The <font> property: its family (or empty) and whether it is bold.
    std::pair<std::string, bool> Font() const
    {
        // No font gives an empty family and not bold.
        const XmlElement* value = Find("font");
        if (value == nullptr)
            return {};
        if (value->Name != "font")
            Malformed("font", "not a <font>");
        const XmlElement* family = value->Child("family");
        bool bold = false;
        // Only the exact texts "true" and "false" pass; "True" or "1" throws.
        if (const XmlElement* boldElement = value->Child("bold")) {
            if (boldElement->Text != "true" && boldElement->Text != "false")
                Malformed("font", "bold \"" + boldElement->Text + "\" is neither true nor false");
            bold = boldElement->Text == "true";
        }
        return {family != nullptr ? family->Text : std::string(), bold};
    }

    // The colour of `role` in the active group of the <palette> property, if stored.
    std::optional<TStoredColor> Color(std::string_view role) const
    {
        // An absent palette or active group gives nullopt, so the caller's default stands.
        const XmlElement* value = Find("palette");
        if (value == nullptr)
            return std::nullopt;
        if (value->Name != "palette")
            Malformed("palette", "not a <palette>");
        const XmlElement* active = value->Child("active");
        if (active == nullptr)
            return std::nullopt;
        // The first colorrole entry with the matching role wins; other entries are skipped, and no
        // match gives nullopt.
        for (const auto& entry : active->Children) {
            const std::string* entryRole = entry->Attribute("role");
            if (entry->Name != "colorrole" || entryRole == nullptr || *entryRole != role)
                continue;
            const XmlElement* brush = entry->Child("brush");
            const XmlElement* color = brush != nullptr ? brush->Child("color") : nullptr;
            // A matching role without brush and colour is an error, not a default.
            if (color == nullptr)
                Malformed("palette", std::string(role) + " has no colour");
            TStoredColor result{Part("palette", *color, "red"), Part("palette", *color, "green"),
                                Part("palette", *color, "blue")};
            // Each channel must lie in 0 to 255; red 256 throws, while 0 and 255 pass.
            for (const int part : {result.Red, result.Green, result.Blue})
                if (part < 0 || part > 255)
                    Malformed("palette", std::string(role) + " has a part outside 0 to 255");
            return result;
        }
        return std::nullopt;
    }

private:
    const XmlElement& widget_;
    std::string formName_;
    std::string owner_;
};

// Name, class and geometry are required; the other properties default to empty, false or no
// colour.
TStoredControl ReadControl(const XmlElement& widget, const std::string& formName)
{
    const std::string* name = widget.Attribute("name");
    const std::string* className = widget.Attribute("class");
    // A control without a name has no owner for messages, so its line in the XML identifies it.
    if (name == nullptr || name->empty())
        throw TStoredFormError("form " + formName + ": a control (line " + std::to_string(widget.Line) +
                               ") has no name");
    const Properties properties(widget, formName, *name);
    TStoredControl control;
    control.Name = *name;
    control.ClassName = className != nullptr ? *className : std::string();
    // A missing class attribute gives an empty class name, which fails this check too.
    if (control.ClassName != "TEdit" && control.ClassName != "TLabel" && control.ClassName != "TButton")
        properties.Malformed("class", "\"" + control.ClassName + "\" is not TEdit, TLabel or TButton");
    control.Bounds = properties.Rect("geometry");
    control.Caption = properties.Text("text").value_or("");
    control.OnClick = properties.Text("OnClick").value_or("");
    control.Bold = properties.Font().second;
    // A substring test: any flags text containing TextSelectable counts.
    control.Selectable =
        properties.Text("textInteractionFlags").value_or("").find("TextSelectable") != std::string::npos;
    control.Buddy = properties.Text("buddy").value_or("");
    // The control keeps nullopt when no Window colour is stored, whereas the form falls back to
    // its own defaults.
    control.Color = properties.Color("Window");
    return control;
}

} // namespace

// Linear search returning the first control with the name; the duplicate check in ReadStoredForm
// relies on that.
const TStoredControl* TStoredForm::Find(std::string_view name) const
{
    for (const TStoredControl& control : Controls)
        if (control.Name == name)
            return &control;
    return nullptr;
}

// Parses the XML, reads the form's properties and then its controls, and only then checks names,
// buddies and tab stops against the finished list; every failure is a TStoredFormError.
TStoredForm ReadStoredForm(std::string_view text, std::string_view fileName)
{
    const std::string file = "form file " + std::string(fileName) + ": ";
    std::unique_ptr<XmlElement> ui;
    try {
        // XML errors are rethrown as TStoredFormError with the file name, so callers catch one
        // type.
        ui = vcl::ReadXml(text);
    } catch (const vcl::XmlError& error) {
        throw TStoredFormError(file + error.what());
    }
    const XmlElement* widget = ui->Name == "ui" ? ui->Child("widget") : nullptr;
    if (widget == nullptr)
        throw TStoredFormError(file + "no <ui> with a form <widget>");
    const std::string* name = widget->Attribute("name");
    if (name == nullptr || name->empty())
        throw TStoredFormError(file + "the form has no name");

    TStoredForm form;
    form.ClassName = *name;
    // The owner is the form's own name, so messages read "form F: F.Left ...".
    const Properties properties(*widget, form.ClassName, form.ClassName);
    form.Caption = properties.Text("windowTitle").value_or("");
    // Number requires each of these six properties; any absent one throws.
    form.Left = properties.Number("Left");
    form.Top = properties.Number("Top");
    form.Width = properties.Number("Width");
    form.Height = properties.Number("Height");
    form.FontHeight = properties.Number("FontHeight");
    form.TextHeight = properties.Number("TextHeight");
    // FontHeight need only be non-zero, so negative values pass; TextHeight must be at least 1.
    if (form.FontHeight == 0)
        properties.Malformed("FontHeight", "0");
    if (form.TextHeight <= 0)
        properties.Malformed("TextHeight", "not positive");
    form.FontFamily = properties.Font().first;
    // Absent colours keep the values TStoredForm starts with.
    form.Color = properties.Color("Window").value_or(form.Color);
    form.FontColor = properties.Color("WindowText").value_or(form.FontColor);

    // Only direct <widget> children become controls, in document order.
    for (const auto& child : widget->Children)
        if (child->Name == "widget")
            form.Controls.push_back(ReadControl(*child, form.ClassName));
    for (const TStoredControl& control : form.Controls) {
        // For a repeated name, Find returns the earlier control, whose address differs, so the
        // second Edit1 of a form throws.
        if (form.Find(control.Name) != &control)
            throw TStoredFormError("form " + form.ClassName + ": the control name " + control.Name +
                                   " is given twice");
        // Buddies are checked after all controls are read, so a buddy may name a later control; a
        // fresh Properties puts this control's name in the message.
        if (!control.Buddy.empty() && form.Find(control.Buddy) == nullptr)
            Properties(*widget, form.ClassName, control.Name)
                .Malformed("buddy", "names " + control.Buddy + ", which is no control of the form");
    }
    // Tab stops are read from <ui>, not from the form widget; each must name a control, and they
    // are kept in the order given, repeats included.
    if (const XmlElement* tabStops = ui->Child("tabstops"))
        for (const auto& tabStop : tabStops->Children) {
            if (form.Find(tabStop->Text) == nullptr)
                properties.Malformed("tabstops", "names " + tabStop->Text + ", which is no control of the form");
            form.TabOrder.push_back(tabStop->Text);
        }
    return form;
}
