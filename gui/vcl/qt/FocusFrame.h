// SPDX-FileCopyrightText: 2026 E. Zins
// SPDX-License-Identifier: MIT

#pragma once

// The keyboard focus on a button as the classic toolkit shows it: a dotted
// frame inside its border, in the button's text colour. Qt's own styles
// mark the focus by tinting the border alone, which is hard to see
// (about 2:1 against the unfocused button).

class QPainter;
class QWidget;

namespace vcl::qt {

// Paints the dotted frame on `button`, 3 pixels inside its edges: every
// other pixel, as the classic frame is drawn, in the palette's ButtonText.
void PaintFocusFrame(QPainter& painter, const QWidget& button);

} // namespace vcl::qt
