// SPDX-FileCopyrightText: 2026 E. Zins
// SPDX-License-Identifier: MIT

#pragma once

// The Win32 backend's side of the layer's classes, and the way from a layer
// object to its window, for the backend and its tests.

#include <windows.h>

#include <memory>
#include <string_view>

#include "vcl/TControl.h"
#include "vcl/TForm.h"
#include "vcl/win32/FormWindow.h"

// A control's window, owned by its form's window.
struct TControl::Impl {
    win32::FormWindow* Window;
    win32::FormWindow::Control* Control;
};

// The form's window; empty until Load.
struct TForm::Impl {
    std::unique_ptr<win32::FormWindow> Window;
};

namespace win32 {

inline HWND HandleOf(const TControl& control)
{
    return control.Backend().Control->handle;
}

inline HWND HandleOf(const TForm& form)
{
    return form.Backend().Window ? form.Backend().Window->Handle() : nullptr;
}

} // namespace win32
