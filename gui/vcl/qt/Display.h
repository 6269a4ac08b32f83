// SPDX-FileCopyrightText: 2026 E. Zins
// SPDX-License-Identifier: MIT

#pragma once

#include <QApplication>

#include <memory>

namespace vcl::qt {

// Starts Qt's application object on the display the environment names. With
// no display to open, or one that cannot be opened, it prints one line on
// stderr that says so, with the hint to start the program under xvfb-run,
// and ends the program with status 1. Qt's own messages while it starts are
// printed once it has started.
std::unique_ptr<QApplication> OpenDisplay(int& argc, char** argv);

} // namespace vcl::qt
