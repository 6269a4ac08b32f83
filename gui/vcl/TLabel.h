// SPDX-FileCopyrightText: 2026 E. Zins
// SPDX-License-Identifier: MIT

#pragma once

#include <string>

#include "vcl/TControl.h"

// A static text, shown as it stands (never read as markup), in one line. It
// is opaque: it paints its background in its stored colour, or the form's
// where it stores none. Its text is dark (the description's text colour,
// black) whatever the desktop's colour scheme, so that it reads on the
// cyan. It sizes itself to its caption, keeping its top-left corner. A label
// whose description makes its text selectable (Label4) lets the mouse
// select it (drag, double-click), copies the selection with Ctrl+C and has
// a context menu with "Kopieren" and "Alles auswählen"; it is never a Tab stop.
class TLabel : public TControl {
public:
    using TControl::TControl;

    // Backend: shows `caption` (UTF-8) and resizes the label to it, keeping
    // its top-left corner.
    void SetCaption(const std::string& caption);
};
