// SPDX-FileCopyrightText: 2026 E. Zins
// SPDX-License-Identifier: MIT

#pragma once

#include <string>

namespace web {

// Puts the error box, hidden, into the page: there from the start, it is
// shown and hidden without coming into the page's tree or leaving it.
void PrepareErrorBox();

// Shows the modal error box over the page: `caption` as its title, the stop
// icon, `message` and one OK button, which has the focus. The page behind
// takes no click and no focus until it closes: by OK (click, Enter, Space)
// or Escape; a held key does not close it. The focus then returns where it
// was. Returns at once: the browser runs the box.
void ShowErrorBox(const std::string& caption, const std::string& message);

} // namespace web
