// SPDX-FileCopyrightText: 2026 E. Zins
// SPDX-License-Identifier: MIT

#include "vcl/win32/KeyRepeat.h"

namespace win32 {

namespace {

// Bit 30 of a key message's lParam: the key was down before this message.
constexpr LPARAM kPreviousKeyState = LPARAM{1} << 30;
// Bit 31: the key is being released.
constexpr LPARAM kTransitionState = LPARAM{1} << 31;

} // namespace

bool IsKeyRepeat(const MSG& message)
{
    switch (message.message) {
    case WM_KEYDOWN:
    case WM_SYSKEYDOWN:
    case WM_CHAR:
    case WM_SYSCHAR:
        return (message.lParam & kPreviousKeyState) != 0;
    default:
        return false;
    }
}

HeldKeyGuard* HeldKeyGuard::current_ = nullptr;

HeldKeyGuard::HeldKeyGuard() : previous_(current_)
{
    // The thread's key state as of the last key message it took: the key
    // whose down ran the command is down in it.
    BYTE state[256] = {};
    GetKeyboardState(state);
    for (int key = 0; key < 256; ++key) {
        // Not the modifiers: a held Shift would only lose its effect.
        const bool modifier = key == VK_SHIFT || key == VK_CONTROL || key == VK_MENU || key == VK_LSHIFT ||
                              key == VK_RSHIFT || key == VK_LCONTROL || key == VK_RCONTROL || key == VK_LMENU ||
                              key == VK_RMENU || key == VK_LBUTTON || key == VK_RBUTTON || key == VK_MBUTTON;
        held_[static_cast<std::size_t>(key)] = !modifier && (state[key] & 0x80) != 0;
    }
    current_ = this;
    if (held_.any())
        hook_ = SetWindowsHookExW(WH_KEYBOARD, &HeldKeyGuard::KeyboardHook, nullptr, GetCurrentThreadId());
}

HeldKeyGuard::~HeldKeyGuard()
{
    if (hook_ != nullptr)
        UnhookWindowsHookEx(hook_);
    current_ = previous_;
}

LRESULT CALLBACK HeldKeyGuard::KeyboardHook(int code, WPARAM wParam, LPARAM lParam)
{
    // HC_ACTION: the message is being taken from the queue.
    if (code == HC_ACTION && current_ != nullptr && wParam < 256 && current_->held_[wParam]) {
        if ((lParam & kTransitionState) != 0)
            current_->held_[wParam] = false; // released: its next press counts
        return 1;                            // dropped
    }
    return CallNextHookEx(nullptr, code, wParam, lParam);
}

} // namespace win32
