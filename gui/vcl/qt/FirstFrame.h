// SPDX-FileCopyrightText: 2026 E. Zins
// SPDX-License-Identifier: MIT

#pragma once

// Start-up work that the first frame does not show (the window icon, which
// goes to the window manager; Qt's translations, which menus and boxes
// use) waits until that frame is drawn, so that the window appears sooner.

#include <functional>

namespace vcl::qt {

// Runs `work` once, in the event loop, right after the first window of the
// application has been exposed and drawn.
void AfterFirstFrame(std::function<void()> work);

} // namespace vcl::qt
