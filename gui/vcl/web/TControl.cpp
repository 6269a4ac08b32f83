// SPDX-FileCopyrightText: 2026 E. Zins
// SPDX-License-Identifier: MIT

// TControl, TEdit and TLabel on the web: each refers to its element in the
// form's panel.
#include "vcl/TControl.h"

#include "vcl/TEdit.h"
#include "vcl/TLabel.h"
#include "vcl/web/Announcer.h"
#include "vcl/web/Impl.h"

void TControl::ImplDeleter::operator()(Impl* impl) const
{
    delete impl;
}

std::string TEdit::Text() const
{
    return Backend().Control->Element["value"].as<std::string>();
}

void TEdit::SetFocus()
{
    // As a program focuses: the browser keeps the field's selection as it was.
    Backend().Control->Element.call<void>("focus");
}

void TEdit::SelectAll()
{
    emscripten::val& edit = Backend().Control->Element;
    const int length = edit["value"]["length"].as<int>();
    edit.call<void>("setSelectionRange", 0, length, web::Js("forward"));
}

void TLabel::SetCaption(const std::string& caption)
{
    // textContent, never markup; the style sheet keeps its blanks, and its
    // size follows its caption.
    emscripten::val& label = Backend().Control->Element;
    label.set("textContent", web::Js(caption));
    // A caption set while the form is shown is news (the result).
    if (label["isConnected"].as<bool>())
        web::Announce(caption);
}
