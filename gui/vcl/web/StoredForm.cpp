/*
 * Reads a Qt Designer .ui text with the browser's DOMParser into a StoredForm: the root <ui>, its
 * first <widget> as the form, that widget's direct <widget> children as controls, and the
 * <tabstops> list. The helpers walk only element children by tag name. A missing element comes
 * back as null and reads as empty text, so optional strings come out empty. Required numbers go
 * through Number, which throws a std::runtime_error naming the form, the control and the property.
 * Colours come from the palette's active group as CSS rgb() strings.
 */
#include "vcl/web/StoredForm.h"

#include <charconv>
#include <stdexcept>

#include "vcl/web/Dom.h"

namespace web {

namespace {

[[noreturn]] void Fail(const std::string& what)
{
    throw std::runtime_error(what);
}

// The element children of `element` named `name`.
std::vector<val> Children(const val& element, std::string_view name)
{
    // A null parent gives no children, so a chain of Child calls through a missing element stays
    // null instead of failing.
    std::vector<val> children;
    if (element.isNull())
        return children;
    const val all = element["children"];
    const int count = all["length"].as<int>();
    for (int index = 0; index < count; ++index) {
        val child = all[index];
        // tagName in an XML document keeps its case, so the match is exact.
        if (child["tagName"].as<std::string>() == name)
            children.push_back(child);
    }
    return children;
}

val Child(const val& element, std::string_view name)
{
    std::vector<val> children = Children(element, name);
    // Only the first match counts; later duplicates are ignored.
    return children.empty() ? val::null() : children.front();
}

std::string Text(const val& element)
{
    return element.isNull() ? std::string() : element["textContent"].as<std::string>();
}

// Who a property belongs to, for messages: "form TForm1" or "form TForm1, control Edit1".
struct Owner {
    const std::string& Form;
    const std::string* Control;

    std::string Describe(std::string_view property) const
    {
        // For example "form TForm1, control Edit1: the property Width", followed by what is wrong
        // with it.
        return "form " + Form + (Control != nullptr ? ", control " + *Control : "") + ": the property " +
               std::string(property);
    }
};

val Property(const val& widget, std::string_view name)
{
    for (const val& property : Children(widget, "property"))
        if (property.call<val>("getAttribute", Js("name")).as<std::string>() == name)
            return property;
    return val::null();
}

int Number(const val& element, const Owner& owner, std::string_view property)
{
    const std::string text = Text(element);
    int value = 0;
    // from_chars takes an optional '-' and digits only. "-13" gives -13, while "12px", " 12" and
    // "+5" fail, and so does a value beyond int's range.
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // A null element reads as empty text, so the null check decides only the message: "is missing"
    // rather than "is not a whole number".
    if (element.isNull() || text.empty() || error != std::errc() || end != text.data() + text.size())
        Fail(owner.Describe(property) + (element.isNull() ? " is missing" : " is not a whole number"));
    return value;
}

int StoredNumber(const val& widget, std::string_view name, const Owner& owner)
{
    return Number(Child(Property(widget, name), "number"), owner, name);
}

TBounds StoredBounds(const val& widget, const Owner& owner)
{
    // The geometry is required as a whole, and each of its four numbers must be present and whole.
    const val rect = Child(Property(widget, "geometry"), "rect");
    if (rect.isNull())
        Fail(owner.Describe("geometry") + " is missing");
    return {Number(Child(rect, "x"), owner, "geometry x"), Number(Child(rect, "y"), owner, "geometry y"),
            Number(Child(rect, "width"), owner, "geometry width"),
            Number(Child(rect, "height"), owner, "geometry height")};
}

std::string StoredString(const val& widget, std::string_view name, std::string_view kind = "string")
{
    return Text(Child(Property(widget, name), kind));
}

// The colour of `role` in the active group of the palette, as CSS, or empty.
std::string StoredColor(const val& widget, std::string_view role, const Owner& owner)
{
    // No palette or no active group gives an empty string, which the caller takes as the form's
    // own colour. Only the first colorrole with the matching role is read, and its three numbers
    // are then required.
    const val active = Child(Child(Property(widget, "palette"), "palette"), "active");
    if (active.isNull())
        return {};
    for (const val& colorRole : Children(active, "colorrole")) {
        if (colorRole.call<val>("getAttribute", Js("role")).as<std::string>() != role)
            continue;
        const val color = Child(Child(colorRole, "brush"), "color");
        return "rgb(" + std::to_string(Number(Child(color, "red"), owner, "palette red")) + ", " +
               std::to_string(Number(Child(color, "green"), owner, "palette green")) + ", " +
               std::to_string(Number(Child(color, "blue"), owner, "palette blue")) + ")";
    }
    return {};
}

} // namespace

StoredForm ReadStoredForm(std::string_view xml)
{
    // DOMParser does not throw on malformed XML: it returns a document that contains a
    // <parsererror> element, which is what the next check looks for.
    const val document = val::global("DOMParser").new_().call<val>("parseFromString", Js(xml), Js("application/xml"));
    const val root = document["documentElement"];
    if (!document.call<val>("getElementsByTagName", Js("parsererror"))[0].isUndefined() ||
        root["tagName"].as<std::string>() != "ui")
        Fail("not a form file: no well-formed <ui>");
    const val form = Child(root, "widget");
    if (form.isNull())
        Fail("not a form file: no form <widget>");

    StoredForm stored;
    stored.ClassName = form.call<val>("getAttribute", Js("name")).as<std::string>();
    const Owner owner{stored.ClassName, nullptr};
    stored.Title = StoredString(form, "windowTitle");
    stored.Color = StoredColor(form, "Window", owner);
    stored.TextColor = StoredColor(form, "WindowText", owner);
    stored.Width = StoredNumber(form, "Width", owner);
    stored.Height = StoredNumber(form, "Height", owner);
    stored.FontHeight = StoredNumber(form, "FontHeight", owner);
    stored.TextHeight = StoredNumber(form, "TextHeight", owner);

    for (const val& widget : Children(form, "widget")) {
        StoredControl control;
        control.Name = widget.call<val>("getAttribute", Js("name")).as<std::string>();
        control.ClassName = widget.call<val>("getAttribute", Js("class")).as<std::string>();
        // Points at the local control's Name, so it is used only before the control is moved into
        // the list.
        const Owner controlOwner{stored.ClassName, &control.Name};
        control.Bounds = StoredBounds(widget, controlOwner);
        control.Caption = StoredString(widget, "text");
        control.OnClick = StoredString(widget, "OnClick");
        control.Buddy = StoredString(widget, "buddy", "cstring");
        control.Color = StoredColor(widget, "Window", controlOwner);
        // Bold only when the text is exactly "true"; a missing font reads as not bold.
        control.Bold = Text(Child(Child(Property(widget, "font"), "font"), "bold")) == "true";
        // A substring test, so the flag counts wherever it stands in the set.
        control.Selectable = StoredString(widget, "textInteractionFlags", "set").find("TextSelectableByMouse") !=
                             std::string::npos;
        stored.Controls.push_back(std::move(control));
    }
    // Tab stops are kept as control names in stored order; a file without <tabstops> gives an
    // empty order.
    for (const val& tabStop : Children(Child(root, "tabstops"), "tabstop"))
        stored.TabOrder.push_back(Text(tabStop));
    return stored;
}

} // namespace web
