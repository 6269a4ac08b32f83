// SPDX-FileCopyrightText: 2026 E. Zins
// SPDX-License-Identifier: MIT

#pragma once

#include <windows.h>

#include <string>

// For tests that drive the program from outside its process: each control
// carries its stored name as the window property "VclName", a global atom,
// which any process can read (GetPropW, GlobalGetAtomNameW). The program
// itself never reads it.
namespace win32 {

inline constexpr wchar_t kControlNameProperty[] = L"VclName";

// Gives `control` the name `name`.
void NameControl(HWND control, const std::wstring& name);
// Takes the name from `control` again, before it is destroyed.
void UnnameControl(HWND control);

} // namespace win32
