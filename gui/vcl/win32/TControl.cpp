// SPDX-FileCopyrightText: 2026 E. Zins
// SPDX-License-Identifier: MIT

// TControl, TEdit and TLabel on Win32: each refers to its control in the
// form's window.
#include "vcl/TControl.h"

#include "vcl/TEdit.h"
#include "vcl/TLabel.h"
#include "vcl/win32/Impl.h"
#include "vcl/win32/LiveRegion.h"
#include "vcl/win32/WideText.h"

void TControl::ImplDeleter::operator()(Impl* impl) const
{
    delete impl;
}

std::string TEdit::Text() const
{
    const Impl& impl = Backend();
    return win32::Utf8(impl.Window->Text(*impl.Control));
}

void TEdit::SetFocus()
{
    Backend().Window->Focus(*Backend().Control);
}

void TEdit::SelectAll()
{
    Backend().Window->SelectAll(*Backend().Control);
}

void TLabel::SetCaption(const std::string& caption)
{
    const Impl& impl = Backend();
    const std::wstring text = win32::Wide(caption);
    impl.Window->SetText(*impl.Control, text);
    // A caption set while the window is shown is news (the result).
    if (IsWindowVisible(impl.Window->Handle()))
        win32::AnnounceText(impl.Control->handle, text);
}
