// SPDX-FileCopyrightText: 2026 E. Zins
// SPDX-License-Identifier: MIT

#pragma once

// One press of a key is one command, however long the key is held: the
// repeats of a held key must not act on a box that its first press opened
// (Enter on "Berechnen" opens the error box on the key down; the box's own
// loop would take the next repeat as a press of OK).

#include <windows.h>

#include <bitset>

namespace win32 {

// True for a key down or character that a held key repeats (the
// previous-state flag set).
bool IsKeyRepeat(const MSG& message);

// While it lives, the keys held when it was made are ignored by this
// thread until they are released: their repeated key downs and their key
// up are dropped before any message loop sees them (a keyboard hook), so a
// message box opened meanwhile takes none of them. A key pressed anew
// after its release works as usual. The previous-state flag alone does
// not do: under Wine the repeats after a dropped one come without it.
class HeldKeyGuard {
public:
    HeldKeyGuard();
    ~HeldKeyGuard();
    HeldKeyGuard(const HeldKeyGuard&) = delete;
    HeldKeyGuard& operator=(const HeldKeyGuard&) = delete;

private:
    static LRESULT CALLBACK KeyboardHook(int code, WPARAM wParam, LPARAM lParam);

    static HeldKeyGuard* current_; // the one whose hook runs; boxes do not nest
    HeldKeyGuard* previous_;
    std::bitset<256> held_; // by virtual-key code
    HHOOK hook_ = nullptr;
};

} // namespace win32
