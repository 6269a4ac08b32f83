// SPDX-FileCopyrightText: 2026 E. Zins
// SPDX-License-Identifier: MIT

#include "vcl/qt/FocusFrame.h"

#include <QPainter>
#include <QPolygon>
#include <QWidget>

namespace vcl::qt {

namespace {

// From the edge to the frame: the border and one pixel of face.
constexpr int kInset = 3;

} // namespace

void PaintFocusFrame(QPainter& painter, const QWidget& button)
{
    const QRect frame = button.rect().adjusted(kInset, kInset, -kInset, -kInset);
    if (frame.width() < 2 || frame.height() < 2)
        return;
    // The pixels of a checkerboard that lie on the frame's outline, so that
    // the dots meet at the corners.
    QPolygon dots;
    for (int x = frame.left(); x <= frame.right(); ++x) {
        for (const int y : {frame.top(), frame.bottom()}) {
            if ((x + y) % 2 == 0)
                dots << QPoint(x, y);
        }
    }
    for (int y = frame.top() + 1; y < frame.bottom(); ++y) {
        for (const int x : {frame.left(), frame.right()}) {
            if ((x + y) % 2 == 0)
                dots << QPoint(x, y);
        }
    }
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setPen(QPen(button.palette().color(QPalette::ButtonText), 0));
    painter.drawPoints(dots);
    painter.restore();
}

} // namespace vcl::qt
