// SPDX-FileCopyrightText: 2026 E. Zins
// SPDX-License-Identifier: MIT

// The form's keyboard handling in the message loop, before a message is
// dispatched: Enter on a button, Tab, Shift+Tab and Space as in a dialog.
#include "vcl/win32/FormWindow.h"

#include <string_view>

#include "vcl/win32/KeyRepeat.h"

namespace win32 {

namespace {

bool KeyDown(int virtualKey)
{
    return (GetKeyState(virtualKey) & 0x8000) != 0;
}

// The active window if it is a form, else nullptr.
HWND ActiveForm()
{
    const HWND active = GetActiveWindow();
    wchar_t className[16] = {};
    if (active == nullptr || GetClassNameW(active, className, 16) == 0 || std::wstring_view(className) != FormWindow::kClassName)
        return nullptr;
    return active;
}

} // namespace

bool FormWindow::PreTranslate(const MSG& message)
{
    const HWND form = ActiveForm();
    if (form == nullptr)
        return false;
    // Enter, before IsDialogMessage sees it (which would click whatever it
    // takes for the default button): it clicks a focused button when no
    // Shift, Ctrl or Alt is held; in a field it does nothing.
    if (message.message == WM_KEYDOWN && message.wParam == VK_RETURN) {
        FormWindow* self = Of(form);
        const HWND focus = GetFocus();
        if (self != nullptr && !KeyDown(VK_SHIFT) && !KeyDown(VK_CONTROL) && !KeyDown(VK_MENU))
            if (const Control* control = self->Find(focus);
                control != nullptr && control->kind == Kind::Button && !IsKeyRepeat(message))
                Click(*control);
        return true;
    }
    // Tab, Shift+Tab and Space as in a dialog.
    return IsDialogMessageW(form, const_cast<MSG*>(&message)) != FALSE;
}

} // namespace win32
