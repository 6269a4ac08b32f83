// SPDX-FileCopyrightText: 2026 E. Zins
// SPDX-License-Identifier: MIT

#pragma once

#include <string>

#include "vcl/TControl.h"

// A single-line input field with a border and no limit on its length. It
// selects its whole text whenever it receives the focus from the keyboard
// (Tab, Shift+Tab, a shortcut), not when it is clicked. Enter in it does
// nothing. Its context menu is the toolkit's, in German.
class TEdit : public TControl {
public:
    using TControl::TControl;

    // Backend: the text the field holds, as UTF-8.
    std::string Text() const;
    // Backend: gives the field the focus within its window, as a program
    // does (not from the keyboard, so it selects nothing by itself).
    void SetFocus();
    // Backend: selects the whole text, the caret at its end.
    void SelectAll();
};
