// SPDX-FileCopyrightText: 2026 E. Zins
// SPDX-License-Identifier: MIT

#include "vcl/win32/ControlNames.h"

namespace win32 {

// The atom itself is stored as the property's handle, so any process can read the name back.
void NameControl(HWND control, const std::wstring& name)
{
    SetPropW(control, kControlNameProperty,
             reinterpret_cast<HANDLE>(static_cast<UINT_PTR>(GlobalAddAtomW(name.c_str()))));
}

void UnnameControl(HWND control)
{
    // RemovePropW returns that atom, so its global reference is released here.
    GlobalDeleteAtom(static_cast<ATOM>(reinterpret_cast<UINT_PTR>(RemovePropW(control, kControlNameProperty))));
}

} // namespace win32
