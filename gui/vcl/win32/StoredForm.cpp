/*
 * Turns the UTF-8 text of a form description into StoredForm values. ReadTree drives an XmlLite
 * pull reader over an in-memory stream and builds a tree of Element nodes, with DTDs prohibited.
 * ReadWidget and ReadValue then walk that tree, keeping only the value kinds they know.
 * ReadStoredForm ties the two steps together and collects the tab stops. Every problem ends in
 * Fail, so callers see one std::runtime_error prefixed "form description: ".
 */
#include "StoredForm.h"

#include <windows.h>
#include <shlwapi.h>
#include <xmllite.h>

#include <memory>
#include <stdexcept>

namespace win32 {

namespace {

// One element of the XML text: its name, attributes, text and children.
struct Element {
    std::wstring name;
    std::map<std::wstring, std::wstring> attributes;
    std::wstring text;
    // Each child is owned through a unique_ptr, so an Element's address stays fixed when the
    // vector grows; ReadTree relies on this for the raw pointers on its `open` stack.
    std::vector<std::unique_ptr<Element>> children;

    // Returns the first child of that name, or nullptr; later children with the same name are
    // never seen.
    const Element* Child(std::wstring_view childName) const
    {
        for (const auto& child : children)
            if (child->name == childName)
                return child.get();
        return nullptr;
    }
    // A missing attribute and an empty one both yield an empty string.
    std::wstring Attribute(const wchar_t* attributeName) const
    {
        const auto found = attributes.find(attributeName);
        return found == attributes.end() ? std::wstring() : found->second;
    }
};

// unique_ptr calls its deleter only for a non-null pointer, so each owned COM object is released
// exactly once.
template <class Interface>
struct Released {
    void operator()(Interface* object) const { object->Release(); }
};
template <class Interface>
using ComPtr = std::unique_ptr<Interface, Released<Interface>>;

[[noreturn]] void Fail(const std::string& what)
{
    throw std::runtime_error("form description: " + what);
}

void Check(HRESULT result, const char* what)
{
    if (FAILED(result))
        Fail(what);
}

// XmlLite ships with Windows (and Wine) but MinGW has no import library for it.
ComPtr<IXmlReader> CreateReader()
{
    using CreateXmlReaderFunction = HRESULT(WINAPI*)(REFIID, void**, IMalloc*);
    // Loaded once per process and never freed; if the load fails, the static stays nullptr and
    // every later call fails again.
    static const HMODULE library = LoadLibraryW(L"xmllite.dll");
    if (library == nullptr)
        Fail("xmllite.dll is missing");
    const auto create =
        reinterpret_cast<CreateXmlReaderFunction>(reinterpret_cast<void*>(GetProcAddress(library, "CreateXmlReader")));
    if (create == nullptr)
        Fail("xmllite.dll has no CreateXmlReader");
    IXmlReader* reader = nullptr;
    Check(create(__uuidof(IXmlReader), reinterpret_cast<void**>(&reader), nullptr), "cannot create an XML reader");
    return ComPtr<IXmlReader>(reader);
}

// `get` is one of the reader's name or value getters; exactly `length` characters are copied into
// an owned string.
std::wstring Current(IXmlReader& reader, HRESULT (STDMETHODCALLTYPE IXmlReader::*get)(const WCHAR**, UINT*))
{
    const WCHAR* value = nullptr;
    UINT length = 0;
    Check((reader.*get)(&value, &length), "unreadable node");
    return std::wstring(value, length);
}

// The whole text as a tree of elements.
std::unique_ptr<Element> ReadTree(std::string_view xml)
{
    const ComPtr<IStream> stream(
        SHCreateMemStream(reinterpret_cast<const BYTE*>(xml.data()), static_cast<UINT>(xml.size())));
    if (!stream)
        Fail("out of memory");
    const ComPtr<IXmlReader> reader = CreateReader();
    // A document carrying a DTD then makes Read fail, and the loop below reports it as "not
    // well-formed XML".
    Check(reader->SetProperty(XmlReaderProperty_DtdProcessing, DtdProcessing_Prohibit), "cannot prohibit a DTD");
    Check(reader->SetInput(stream.get()), "cannot read the text");

    std::unique_ptr<Element> root;
    std::vector<Element*> open;
    XmlNodeType type = XmlNodeType_None;
    HRESULT result = S_OK;
    // Read returns S_FALSE at the end of the input and an error code on bad XML; the error case is
    // checked after the loop.
    while ((result = reader->Read(&type)) == S_OK) {
        switch (type) {
        case XmlNodeType_Element: {
            auto element = std::make_unique<Element>();
            element->name = Current(*reader, &IXmlReader::GetLocalName);
            // Asked while the reader is still on the element, before the attribute loop moves it
            // onto the attributes.
            const bool empty = reader->IsEmptyElement();
            // Attributes are keyed by local name, so a repeated name keeps its last value.
            for (HRESULT more = reader->MoveToFirstAttribute(); more == S_OK; more = reader->MoveToNextAttribute())
                element->attributes[Current(*reader, &IXmlReader::GetLocalName)] =
                    Current(*reader, &IXmlReader::GetValue);
            // Taken before the move, because `element` is empty afterwards.
            Element* const added = element.get();
            if (open.empty()) {
                if (root)
                    Fail("more than one root element");
                root = std::move(element);
            } else {
                open.back()->children.push_back(std::move(element));
            }
            // A self-closing element such as `<x/>` gets no end-element node, so it is never
            // pushed; every pushed element is popped by its end-element node.
            if (!empty)
                open.push_back(added);
            break;
        }
        case XmlNodeType_EndElement:
            open.pop_back();
            break;
        case XmlNodeType_Text:
        case XmlNodeType_CDATA:
            // Text outside any element is dropped, and several text or CDATA runs inside one
            // element are joined.
            if (!open.empty())
                open.back()->text += Current(*reader, &IXmlReader::GetValue);
            break;
        default:
            break;
        }
    }
    // An empty input produces no root and fails here.
    if (FAILED(result) || !root)
        Fail("not well-formed XML");
    return root;
}

// std::stoi skips leading blanks and stops at the first non-digit, so "12px" reads as 12. "px" or
// a value beyond int fails with "not a number".
int Number(const Element* element, const char* what)
{
    if (element == nullptr)
        Fail(std::string("missing ") + what);
    try {
        return std::stoi(element->text);
    } catch (const std::exception&) {
        Fail(std::string("not a number: ") + what);
    }
}

// Only an absent child falls back; a child that is present but not numeric still fails.
int NumberOr(const Element& parent, const wchar_t* childName, int fallback)
{
    const Element* child = parent.Child(childName);
    return child == nullptr ? fallback : Number(child, "a font size");
}

// Each known kind sets its own field, so one property may fill several; a repeated kind keeps its
// last value, and unknown kinds are skipped.
StoredValue ReadValue(const Element& property)
{
    StoredValue value;
    for (const auto& child : property.children) {
        const Element& kind = *child;
        if (kind.name == L"number") {
            value.number = Number(&kind, "number");
        } else if (kind.name == L"string" || kind.name == L"cstring" || kind.name == L"set" || kind.name == L"enum") {
            value.text = kind.text;
        } else if (kind.name == L"rect") {
            value.rect = StoredRect{Number(kind.Child(L"x"), "x"), Number(kind.Child(L"y"), "y"),
                                    Number(kind.Child(L"width"), "width"), Number(kind.Child(L"height"), "height")};
        } else if (kind.name == L"font") {
            StoredFont font;
            if (const Element* family = kind.Child(L"family"))
                font.family = family->text;
            font.pointSize = NumberOr(kind, L"pointsize", 0);
            const Element* bold = kind.Child(L"bold");
            // Bold is set only for the exact text "true".
            font.bold = bold != nullptr && bold->text == L"true";
            value.font = font;
        } else if (kind.name == L"palette") {
            // Only the active group is read, and only colorrole entries that have a brush with a
            // color; a missing channel inside that color fails.
            if (const Element* active = kind.Child(L"active"))
                for (const auto& role : active->children) {
                    const Element* brush = role->Child(L"brush");
                    const Element* color = brush == nullptr ? nullptr : brush->Child(L"color");
                    if (role->name == L"colorrole" && color != nullptr)
                        value.palette[role->Attribute(L"role")] =
                            StoredColor{Number(color->Child(L"red"), "red"), Number(color->Child(L"green"), "green"),
                                        Number(color->Child(L"blue"), "blue")};
                }
        }
    }
    return value;
}

// Recurses only into direct `widget` children, so a widget nested under any other element, such as
// a layout, is not read. A repeated property name keeps its last value.
StoredWidget ReadWidget(const Element& element)
{
    StoredWidget widget;
    widget.className = element.Attribute(L"class");
    widget.name = element.Attribute(L"name");
    for (const auto& child : element.children) {
        if (child->name == L"property")
            widget.properties[child->Attribute(L"name")] = ReadValue(*child);
        else if (child->name == L"widget")
            widget.children.push_back(ReadWidget(*child));
    }
    return widget;
}

} // namespace

// The std::less<> comparator lets a wstring_view key be looked up without building a wstring.
const StoredValue* StoredWidget::Find(std::wstring_view propertyName) const
{
    const auto found = properties.find(propertyName);
    return found == properties.end() ? nullptr : &found->second;
}

StoredForm ReadStoredForm(std::string_view xml)
{
    const std::unique_ptr<Element> ui = ReadTree(xml);
    // The root must be `ui`, and its first `widget` child is taken as the form.
    const Element* form = ui->name == L"ui" ? ui->Child(L"widget") : nullptr;
    if (form == nullptr)
        Fail("no <ui> with a form <widget>");
    StoredForm stored;
    stored.root = ReadWidget(*form);
    // Keeps each child's text in document order, whatever the child is named.
    if (const Element* tabStops = ui->Child(L"tabstops"))
        for (const auto& tabStop : tabStops->children)
            stored.tabStops.push_back(tabStop->text);
    return stored;
}

} // namespace win32
