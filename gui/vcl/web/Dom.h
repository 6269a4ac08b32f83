// SPDX-FileCopyrightText: 2026 E. Zins
// SPDX-License-Identifier: MIT

#pragma once

#include <emscripten/val.h>

#include <functional>
#include <string>
#include <string_view>

// The page's document as the web backend speaks to it. Text crosses as
// UTF-8 in std::string: a JavaScript string made from a const char* would
// read its bytes as Latin-1.
namespace web {

using emscripten::val;

// `text` as a JavaScript string.
val Js(std::string_view text);

val Document();

// Where the program's windows go (the page's #vcl-page): the form and, over
// it, the error box. A screen reader sees them as one group named by the
// page's title, so the focus moving between the box and the form stays in
// it, in whichever order it learns of the move and of the box going.
val Windows();

// A new element `tag` with the class `className`.
val CreateElement(std::string_view tag, std::string_view className);

// Runs `handler` on each event `type` at `element`. The handler runs in
// plain C++: whatever it throws is caught before the browser's code, a
// std::exception handed to the application's error box, anything else
// ending the program. The element needs an id of its own; the window is
// the one without.
void Listen(val element, std::string_view type, std::function<void(val event)> handler);

// Whether a key event is `key` with no Shift, Ctrl, Alt or Meta held.
bool IsPlainKey(const val& event, std::string_view key);

// Space and Enter on a button, taken as the desktop's buttons take them and
// not as the browser does (it clicks again on every repeated Enter and takes
// Enter with any modifier): Space going down calls press(true), its release
// press(false) and then activate() if it was down (`pressed`); a plain Enter
// calls activate() at once; repeated keys do nothing.
void ListenButtonKeys(val element, std::function<bool()> pressed, std::function<void(bool)> press,
                      std::function<void()> activate);

} // namespace web
