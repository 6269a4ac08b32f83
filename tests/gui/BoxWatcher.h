// SPDX-FileCopyrightText: 2026 E. Zins
// SPDX-License-Identifier: MIT

#pragma once

#include <QMessageBox>
#include <QString>
#include <QStringList>
#include <QTimer>

// What an error box showed while it was open.
struct SeenBox {
    bool Shown = false;
    QString Title;
    QString Text;
    QMessageBox::Icon Icon = QMessageBox::NoIcon;
    QStringList Buttons;
    QWidget* Owner = nullptr;
    bool Modal = false;
};

// Watches for an error box while it lives, records what it shows and
// closes it with a click on its button, as the user would.
class BoxWatcher {
public:
    BoxWatcher();

    const SeenBox& Seen() const { return seen_; }

private:
    void Look();

    QTimer timer_;
    SeenBox seen_;
};
