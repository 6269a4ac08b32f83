// SPDX-FileCopyrightText: 2026 E. Zins
// SPDX-License-Identifier: MIT

#include "CaseText.h"

#include <cstdarg>
#include <cstdio>
#include <stdexcept>

namespace rendite::cases {

int HexDigit(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

std::optional<std::string> Unescape(std::string_view text)
{
    std::string out;
    // Each escape turns two or four input bytes into one output byte, so the result is never
    // longer than `text` and this reservation is enough.
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '\\') {
            out += text[i];
            continue;
        }
        // A lone backslash at the very end is a bad escape, so "ab\" gives nothing.
        if (++i == text.size())
            return std::nullopt;
        switch (text[i]) {
        case '\\': out += '\\'; break;
        case 't': out += '\t'; break;
        case 'n': out += '\n'; break;
        case 'r': out += '\r'; break;
        case 'x': {
            // \x takes exactly two digits, so a string ending in "\x4" fails here.
            if (i + 2 >= text.size())
                return std::nullopt;
            const int high = HexDigit(text[i + 1]);
            const int low = HexDigit(text[i + 2]);
            if (high < 0 || low < 0)
                return std::nullopt;
            // The two digits give the byte high × 16 + low; "\x0B" gives 0 × 16 + 11 = 11.
            out += static_cast<char>(high * 16 + low);
            i += 2;
            break;
        }
        // Any other escaped character, such as "\q" or "\"", makes the whole text invalid.
        default: return std::nullopt;
        }
    }
    return out;
}

std::string Escape(std::string_view text)
{
    std::string out;
    out.reserve(text.size());
    for (const char c : text) {
        switch (c) {
        case '\\': out += "\\\\"; break;
        case '\t': out += "\\t"; break;
        case '\n': out += "\\n"; break;
        case '\r': out += "\\r"; break;
        default:
            // The byte is compared unsigned so that bytes from 0x80 up, as in UTF-8 text, pass
            // through as themselves instead of counting as negative values below 0x20.
            if (const auto byte = static_cast<unsigned char>(c); byte < 0x20 || byte == 0x7F)
                out += Format("\\x%02X", byte);
            else
                out += c;
        }
    }
    return out;
}

std::vector<std::string_view> SplitFields(std::string_view line)
{
    std::vector<std::string_view> fields;
    std::size_t start = 0;
    for (;;) {
        const std::size_t tab = line.find('\t', start);
        // Empty fields are kept: "a\t\tb" splits into "a", "", "b", and an empty line gives one
        // empty field. The views point into `line`, so it must outlive them.
        fields.push_back(line.substr(start, tab == std::string_view::npos ? std::string_view::npos : tab - start));
        if (tab == std::string_view::npos)
            return fields;
        start = tab + 1;
    }
}

std::string Format(const char* format, ...)
{
    std::va_list arguments;
    va_start(arguments, format);
    std::va_list again;
    // The copy is taken before the first vsnprintf, because that call uses up `arguments` and the
    // second pass needs a fresh list.
    va_copy(again, arguments);
    char buffer[128];
    // vsnprintf returns the full length the text needs, even when the buffer is too small.
    const int length = std::vsnprintf(buffer, sizeof buffer, format, arguments);
    va_end(arguments);
    if (length < 0) {
        va_end(again);
        // A negative length is a formatting error, reported with the format text.
        throw std::runtime_error(std::string("cannot format \"") + format + '"');
    }
    std::string text;
    // Only a length below 128 leaves room for the terminating NUL, so the buffer then holds the
    // whole text.
    if (static_cast<std::size_t>(length) < sizeof buffer) {
        text.assign(buffer, static_cast<std::size_t>(length));
    } else {
        text.resize(static_cast<std::size_t>(length)); // the terminating NUL goes to text[length]
        std::vsnprintf(text.data(), text.size() + 1, format, again);
    }
    va_end(again);
    return text;
}

} // namespace rendite::cases
