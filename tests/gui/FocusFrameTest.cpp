// SPDX-FileCopyrightText: 2026 E. Zins
// SPDX-License-Identifier: MIT

// The keyboard focus on "Berechnen" is plain to see: the pixels that mark
// it differ from the unfocused button by a contrast of at least 3:1 and go
// round the button, under the desktop's colours and a dark scheme.
#include "DesktopTest.h"

#include <QApplication>
#include <QImage>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QTest>

#include <algorithm>

#include "Contrast.h"
#include "unit1/Unit1.h"

namespace {

// The least contrast between a pixel of the focused button and the same
// pixel unfocused for that pixel to mark the focus (WCAG 2.2, 1.4.11 and
// the focus appearance of 2.4.13).
constexpr double kLeastContrast = 3.0;

// The pixels that mark the focus: where the two pictures of the button
// differ by kLeastContrast or more.
struct FocusMark {
    int Pixels = 0;
    QRect Extent;                 // their bounding box
    double WeakestContrast = 21;  // of those pixels
    double StrongestContrast = 1; // of any pixel
};

FocusMark CompareStates(const QImage& unfocused, const QImage& focused)
{
    FocusMark mark;
    for (int y = 0; y < focused.height(); ++y) {
        for (int x = 0; x < focused.width(); ++x) {
            const double contrast = Contrast(unfocused.pixelColor(x, y), focused.pixelColor(x, y));
            mark.StrongestContrast = std::max(mark.StrongestContrast, contrast);
            if (contrast < kLeastContrast)
                continue;
            ++mark.Pixels;
            mark.Extent |= QRect(x, y, 1, 1);
            mark.WeakestContrast = std::min(mark.WeakestContrast, contrast);
        }
    }
    return mark;
}

} // namespace

void DesktopTest::focusIsVisible_data()
{
    QTest::addColumn<bool>("dark");
    QTest::addColumn<QString>("screenshot");
    QTest::newRow("desktop colours") << false << "rendite-button-focus.png";
    QTest::newRow("dark scheme") << true << "rendite-button-focus-dark.png";
}

void DesktopTest::focusIsVisible()
{
    QFETCH(bool, dark);
    QFETCH(QString, screenshot);
    const QPalette desktop = QApplication::palette();
    if (dark) {
        QApplication::setPalette(DarkPalette());
        QCoreApplication::processEvents();
    }
    // To the button with the keyboard, as a user would.
    ui_.Edit3->setFocus(Qt::OtherFocusReason);
    const QImage unfocused = ui_.Button1->grab().toImage();
    QTest::keyClick(ui_.Edit3, Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), ui_.Button1);
    const QImage focused = ui_.Button1->grab().toImage();
    QApplication::setPalette(desktop);

    // Both states side by side, for a look.
    QImage pair(unfocused.width() * 2 + 4, unfocused.height(), QImage::Format_RGB32);
    pair.fill(Qt::white);
    QPainter painter(&pair);
    painter.drawImage(0, 0, unfocused);
    painter.drawImage(unfocused.width() + 4, 0, focused);
    painter.end();
    const QString path = QStringLiteral(RENDITE_SCREENSHOT_DIR "/") + screenshot;
    QVERIFY(pair.save(path));

    const FocusMark mark = CompareStates(unfocused, focused);
    qInfo("%s: %d pixels at contrast %.1f:1 or more (weakest %.1f:1, strongest %.1f:1), spanning %dx%d of %dx%d",
          qPrintable(path), mark.Pixels, kLeastContrast, mark.WeakestContrast, mark.StrongestContrast,
          mark.Extent.width(), mark.Extent.height(), focused.width(), focused.height());
    // They go round the caption, close to the border...
    QVERIFY2(mark.Extent.width() >= focused.width() * 3 / 4, qPrintable(QString::number(mark.Extent.width())));
    QVERIFY2(mark.Extent.height() >= focused.height() / 2, qPrintable(QString::number(mark.Extent.height())));
    // ...as a line, dotted at least: two in five pixels of its outline.
    const int outline = 2 * (mark.Extent.width() + mark.Extent.height());
    QVERIFY2(mark.Pixels * 5 >= outline * 2, qPrintable(QStringLiteral("%1 of %2").arg(mark.Pixels).arg(outline)));
}
