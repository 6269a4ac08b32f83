// SPDX-FileCopyrightText: 2026 E. Zins
// SPDX-License-Identifier: MIT

#pragma once

// What screen readers (through AT-SPI on Linux) learn of the forms beyond
// Qt's own: a form's window is a frame, as other programs' main windows,
// not Qt's "filler" for a plain widget; and a caption that changes while
// the window is shown (the result) is told at once, wherever the focus is.

class QString;
class QWidget;

namespace vcl::qt {

// Installs the accessibility factory for the forms' windows; before the
// first window is shown.
void InstallAccessibility();

// Tells screen readers `text`, news from `source`, without moving the
// focus: an accessible object of role notification, named `text`, shows
// (AT-SPI: object:state-changed:showing), which Orca speaks as
// "notification" and the text. Qt 6.4 has no announcement event of its own.
void Announce(QWidget& source, const QString& text);

} // namespace vcl::qt
