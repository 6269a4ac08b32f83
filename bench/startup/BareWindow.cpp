// SPDX-FileCopyrightText: 2026 E. Zins
// SPDX-License-Identifier: MIT

// The start-up baseline: a bare Qt window with the nine widgets of the main
// window at the same places, nothing else — no palette, fonts, icon or logic.

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QWidget>

namespace {

// A child widget of `parent` at the client-area rectangle given.
template <class W, class... Args>
W* Place(QWidget* parent, int left, int top, int width, int height, Args&&... args)
{
    auto* widget = new W(args..., parent);
    widget->setGeometry(left, top, width, height);
    return widget;
}

} // namespace

int main(int argc, char** argv)
{
    QApplication application(argc, argv);
    QWidget window;
    window.setWindowTitle("Rendite von Obliagtionen");
    window.setGeometry(192, 107, 229, 218);
    Place<QLabel>(&window, 16, 16, 83, 13, "Zinssatz (in %)");
    Place<QLabel>(&window, 16, 48, 110, 13, "Laufzeit (in Jahren)");
    Place<QLabel>(&window, 16, 80, 61, 13, "Kurs (in %)");
    Place<QLabel>(&window, 16, 112, 45, 13, "Rendite");
    Place<QLabel>(&window, 16, 184, 200, 13, "Written by");
    Place<QLineEdit>(&window, 136, 16, 65, 21);
    Place<QLineEdit>(&window, 136, 48, 65, 21);
    Place<QLineEdit>(&window, 136, 80, 65, 21);
    Place<QPushButton>(&window, 136, 136, 65, 25, "Berechnen");
    window.show();
    return application.exec();
}
