// SPDX-FileCopyrightText: 2026 E. Zins
// SPDX-License-Identifier: MIT

#pragma once

#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace vcl {

// An element of an XML text: its name, attributes and text (UTF-8, with the
// character and entity references replaced), and its child elements in order.
//
// A small reader in plain C++ for the form files every backend loads, so that
// none needs its toolkit's XML reader (Qt has one, Windows has XmlLite, a
// browser build has neither). It reads the XML a form editor writes: the
// declaration, comments, elements, attributes, text, CDATA sections and the
// five predefined entities and character references. A document type
// declaration (and so any entity of its own) is refused, as is text that is
// not well-formed.
//
//     const std::unique_ptr<XmlElement> ui = ReadXml(R"(<ui><class>TForm1</class></ui>)");
//     ui->Child("class")->Text; // "TForm1"
struct XmlElement {
    std::string Name;
    std::vector<std::pair<std::string, std::string>> Attributes;
    std::string Text; // the text directly inside, pieces between children joined
    std::vector<std::unique_ptr<XmlElement>> Children;
    int Line = 0; // where its start tag is, from 1

    // The first child element named `name`, or nullptr.
    const XmlElement* Child(std::string_view name) const;
    // The attribute `name`'s value, or nullptr where it has none.
    const std::string* Attribute(std::string_view name) const;
};

// What ReadXml throws for text that is not well-formed XML, with the line.
class XmlError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The root element of `text`. Throws XmlError naming the line and what is wrong.
std::unique_ptr<XmlElement> ReadXml(std::string_view text);

} // namespace vcl
