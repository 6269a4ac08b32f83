// SPDX-FileCopyrightText: 2026 E. Zins
// SPDX-License-Identifier: MIT

#include "vcl/XmlElement.h"

#include <algorithm>
#include <cstdint>

namespace vcl {

namespace {

// Reads the text once, with one position that every method starts from and leaves after what it
// read. The first fault throws XmlError through Fail, so no partial tree is ever returned. The
// tree copies its strings and keeps no view into the text.
class Reader {
public:
    explicit Reader(std::string_view text) : text_(text) {}

    // A byte order mark, blanks, comments and processing instructions may come before and after
    // the root, and nothing else may.
    std::unique_ptr<XmlElement> Document()
    {
        if (At("\xEF\xBB\xBF")) // a byte order mark
            position_ += 3;
        SkipMisc();
        // An empty text, text before any tag, or a closing tag first all leave no root: "</a>"
        // fails here rather than in Element.
        if (!At("<") || At("</"))
            Fail("no root element");
        std::unique_ptr<XmlElement> root = Element();
        SkipMisc();
        // A second root, as in "<a/><b/>", stops SkipMisc at "<b" and fails here.
        if (position_ != text_.size())
            Fail("text after the root element");
        return root;
    }

private:
    [[noreturn]] void Fail(const std::string& what) const
    {
        const auto line = 1 + std::count(text_.begin(), text_.begin() + static_cast<std::ptrdiff_t>(position_), '\n');
        throw XmlError("line " + std::to_string(line) + ": " + what);
    }

    // The position never passes the text's end, so at the end substr gives an empty view and At is
    // false.
    bool At(std::string_view token) const { return text_.substr(position_).starts_with(token); }

    void Expect(std::string_view token)
    {
        if (!At(token))
            Fail("expected '" + std::string(token) + "'");
        position_ += token.size();
    }

    // Moves past `end`, which must follow.
    void SkipPast(std::string_view end)
    {
        // What lies between the opening and `end` is not looked at, and the first `end` found
        // closes it.
        const std::size_t found = text_.find(end, position_);
        if (found == std::string_view::npos)
            Fail("no closing '" + std::string(end) + "'");
        position_ = found + end.size();
    }

    static bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

    void SkipSpace()
    {
        while (position_ < text_.size() && IsSpace(text_[position_]))
            ++position_;
    }

    // Blanks, comments, processing instructions (the declaration among them).
    void SkipMisc()
    {
        for (;;) {
            SkipSpace();
            if (At("<!--"))
                SkipPast("-->");
            else if (At("<?"))
                SkipPast("?>");
            else if (At("<!DOCTYPE"))
                Fail("a document type declaration is not allowed");
            else
                return;
        }
    }

    // Stops at blanks and at the characters that end a name in a tag. Any other byte, ':' and
    // UTF-8 among them, is kept, so "a:b" is one name. "<>" and "< a>" fail here.
    std::string Name()
    {
        const std::size_t start = position_;
        while (position_ < text_.size()) {
            const char c = text_[position_];
            if (IsSpace(c) || c == '=' || c == '>' || c == '/' || c == '<' || c == '"' || c == '\'' || c == '&')
                break;
            ++position_;
        }
        if (position_ == start)
            Fail("expected a name");
        return std::string(text_.substr(start, position_ - start));
    }

    // Reference passes only codes from 1 to 0x10FFFF that are not surrogates. 0xE9 gives 0xC3
    // 0xA9, and 0x20AC gives 0xE2 0x82 0xAC.
    static void AppendUtf8(std::string& out, std::uint32_t code)
    {
        if (code < 0x80) {
            out += static_cast<char>(code);
        } else if (code < 0x800) {
            out += static_cast<char>(0xC0 | (code >> 6));
            out += static_cast<char>(0x80 | (code & 0x3F));
        } else if (code < 0x10000) {
            out += static_cast<char>(0xE0 | (code >> 12));
            out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (code & 0x3F));
        } else {
            out += static_cast<char>(0xF0 | (code >> 18));
            out += static_cast<char>(0x80 | ((code >> 12) & 0x3F));
            out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (code & 0x3F));
        }
    }

    // After '&': the entity or character reference, up to its ';'.
    void Reference(std::string& out)
    {
        // The longest reference that can succeed, "#x10FFFF" or "#1114111", has 8 characters. The
        // limit of 10 stops a stray '&' from reading up to a far ';'. "&;" gives an empty name,
        // which fails below as an unknown entity.
        const std::size_t end = text_.find(';', position_);
        if (end == std::string_view::npos || end - position_ > 10)
            Fail("unterminated reference");
        const std::string_view name = text_.substr(position_, end - position_);
        position_ = end + 1;
        static constexpr std::pair<std::string_view, char> kEntities[] = {
            {"lt", '<'}, {"gt", '>'}, {"amp", '&'}, {"quot", '"'}, {"apos", '\''}};
        for (const auto& [entity, character] : kEntities)
            if (name == entity) {
                out += character;
                return;
            }
        // Only a lowercase "#x" starts a hex reference: "&#X41;" is read as decimal and fails on
        // 'X'. "&#;" and "&#x;" fail for having no digit.
        const bool hex = name.starts_with("#x");
        if (!name.starts_with("#") || name.size() < (hex ? 3U : 2U))
            Fail("unknown entity &" + std::string(name) + ";");
        std::uint32_t code = 0;
        for (const char c : name.substr(hex ? 2 : 1)) {
            int digit = -1;
            if (c >= '0' && c <= '9')
                digit = c - '0';
            else if (hex && c >= 'a' && c <= 'f')
                digit = c - 'a' + 10;
            else if (hex && c >= 'A' && c <= 'F')
                digit = c - 'A' + 10;
            if (digit < 0)
                Fail("malformed character reference &" + std::string(name) + ";");
            // The range is checked after each digit, so the value before the next multiplication
            // is at most 0x10FFFF and times 16 it still fits 32 bits.
            code = code * (hex ? 16 : 10) + static_cast<std::uint32_t>(digit);
            if (code > 0x10FFFF)
                Fail("character reference out of range");
        }
        // "&#65;" gives 'A'. Zero and the surrogate halves 0xD800 to 0xDFFF are refused.
        if (code == 0 || (code >= 0xD800 && code <= 0xDFFF))
            Fail("character reference to no character");
        AppendUtf8(out, code);
    }

    // Either quote may open a value, and the other may then stand inside it, as in 'say "hi"'.
    // Blanks and newlines are kept as they are.
    std::string AttributeValue()
    {
        if (position_ >= text_.size() || (text_[position_] != '"' && text_[position_] != '\''))
            Fail("expected a quoted attribute value");
        const char quote = text_[position_++];
        std::string value;
        while (position_ < text_.size() && text_[position_] != quote) {
            const char c = text_[position_++];
            if (c == '<')
                Fail("'<' in an attribute value");
            if (c == '&')
                Reference(value);
            else
                value += c;
        }
        // If the text ends before the closing quote, the loop leaves and this fails with
        // "expected".
        Expect(std::string_view(&quote, 1));
        return value;
    }

    // Called with the position at '<'. The line is counted before the tag is read, so it names the
    // start tag. Children are read by calling this again.
    std::unique_ptr<XmlElement> Element()
    {
        auto element = std::make_unique<XmlElement>();
        element->Line = static_cast<int>(
            1 + std::count(text_.begin(), text_.begin() + static_cast<std::ptrdiff_t>(position_), '\n'));
        Expect("<");
        element->Name = Name();
        for (;;) {
            SkipSpace();
            // "<a/>" ends here with no Text and no Children.
            if (At("/>")) {
                position_ += 2;
                return element;
            }
            if (At(">")) {
                ++position_;
                break;
            }
            std::string name = Name();
            // Attributes are kept in the order given, and a name seen before is refused.
            if (element->Attribute(name) != nullptr)
                Fail("attribute " + name + " given twice");
            SkipSpace();
            Expect("=");
            SkipSpace();
            element->Attributes.emplace_back(std::move(name), AttributeValue());
        }
        // The name in the end tag must match exactly. Blanks are allowed before its '>' but not
        // right after "</".
        for (;;) {
            if (position_ >= text_.size())
                Fail("element " + element->Name + " is not closed");
            if (At("</")) {
                position_ += 2;
                if (Name() != element->Name)
                    Fail("element " + element->Name + " closed by another name");
                SkipSpace();
                Expect(">");
                return element;
            }
            if (At("<!--")) {
                SkipPast("-->");
            } else if (At("<![CDATA[")) {
                position_ += 9;
                const std::size_t start = position_;
                SkipPast("]]>");
                // The content is taken raw, with no references replaced. The 3 drops "]]>", so
                // "<![CDATA[a<b]]>" adds "a<b".
                element->Text.append(text_.substr(start, position_ - 3 - start));
            } else if (At("<?")) {
                SkipPast("?>");
            } else if (At("<!")) {
                Fail("a declaration inside an element");
            } else if (At("<")) {
                element->Children.push_back(Element());
            } else {
                // Any other byte goes into Text, blanks between children too: "<a>\n <b/>\n</a>"
                // gives a Text of "\n \n".
                const char c = text_[position_++];
                if (c == '&')
                    Reference(element->Text);
                else
                    element->Text += c;
            }
        }
    }

    // The text must outlive the Reader. ReadXml keeps it alive for the one call.
    std::string_view text_;
    std::size_t position_ = 0;
};

} // namespace

// The first match in document order, found by a linear search.
const XmlElement* XmlElement::Child(std::string_view name) const
{
    for (const auto& child : Children)
        if (child->Name == name)
            return child.get();
    return nullptr;
}

// Points into Attributes and stays valid only while that vector is not changed.
const std::string* XmlElement::Attribute(std::string_view name) const
{
    for (const auto& [key, value] : Attributes)
        if (key == name)
            return &value;
    return nullptr;
}

// Each call uses a fresh Reader, so calls share no state.
std::unique_ptr<XmlElement> ReadXml(std::string_view text)
{
    return Reader(text).Document();
}

} // namespace vcl
