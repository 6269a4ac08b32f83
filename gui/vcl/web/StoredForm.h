#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "vcl/TForm.h"

// A form file (Qt Designer's .ui) read into what the web backend builds
// the form from: the browser's own XML parser reads it.
namespace web {

struct StoredControl {
    std::string Name;
    std::string ClassName; // TEdit, TLabel or TButton
    TBounds Bounds;
    std::string Caption;
    std::string OnClick;   // the handler's name, or empty
    std::string Buddy;     // the control a label names, or empty
    std::string Color;     // CSS colour of its own background, or empty for the form's
    bool Bold = false;
    bool Selectable = false;
};

struct StoredForm {
    std::string ClassName;
    std::string Title;
    std::string Color;     // CSS colours
    std::string TextColor;
    int Width = 0;         // outer size as designed
    int Height = 0;
    int FontHeight = 0;    // pixels, negative as stored
    int TextHeight = 0;
    std::vector<StoredControl> Controls;
    std::vector<std::string> TabOrder;
};

// The form in `xml`. A form it cannot read, or one without a property the
// form needs, is a std::runtime_error naming the form, the control and the
// property.
StoredForm ReadStoredForm(std::string_view xml);

} // namespace web
