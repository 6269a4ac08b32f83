#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace win32 {

// A form description (a Qt Designer .ui file) as the Win32 backend reads it
// when a form is created: every widget with the properties it stores. Only
// the value kinds a form of this program uses are kept; others are skipped.
struct StoredRect {
    int x = 0, y = 0, width = 0, height = 0;
};

struct StoredFont {
    std::wstring family;
    int pointSize = 0; // 0: not stored
    bool bold = false;
};

// An RGB colour as a palette's brush stores it.
struct StoredColor {
    int red = 0, green = 0, blue = 0;
};

struct StoredValue {
    std::optional<int> number;           // <number>
    std::optional<std::wstring> text;    // <string>, <cstring>, <set>, <enum>
    std::optional<StoredRect> rect;      // <rect>
    std::optional<StoredFont> font;      // <font>
    std::map<std::wstring, StoredColor> palette; // <palette>: the active group's roles
};

struct StoredWidget {
    std::wstring className;
    std::wstring name;
    std::map<std::wstring, StoredValue, std::less<>> properties;
    std::vector<StoredWidget> children;

    // The property `name`, or nullptr when the description does not store it.
    const StoredValue* Find(std::wstring_view propertyName) const;
};

struct StoredForm {
    StoredWidget root;                  // the form itself
    std::vector<std::wstring> tabStops; // <tabstops>, in order
};

// Reads a form description from its UTF-8 XML text. Throws
// std::runtime_error, naming what is wrong, when it is not one.
StoredForm ReadStoredForm(std::string_view xml);

} // namespace win32
