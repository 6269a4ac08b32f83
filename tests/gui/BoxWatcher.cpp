// SPDX-FileCopyrightText: 2026 E. Zins
// SPDX-License-Identifier: MIT

#include "BoxWatcher.h"

#include <QAbstractButton>
#include <QApplication>
#include <QTest>

// Polling every 10 ms from construction lets the watcher catch a box that is shown later.
BoxWatcher::BoxWatcher()
{
    timer_.setInterval(10);
    QObject::connect(&timer_, &QTimer::timeout, [this] { Look(); });
    timer_.start();
}

void BoxWatcher::Look()
{
    // Only a visible message box that is the active modal widget counts; anything else leaves the
    // timer running for the next tick.
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    if (box == nullptr || !box->isVisible())
        return;
    seen_.Shown = true;
    seen_.Title = box->windowTitle();
    seen_.Text = box->text();
    seen_.Icon = box->icon();
    for (QAbstractButton* button : box->buttons())
        seen_.Buttons << button->text().remove(u'&');
    seen_.Owner = box->parentWidget();
    seen_.Modal = box->isModal();
    // Stopping first keeps the record to the first box seen.
    timer_.stop();
    // The front button is clicked, which closes the box.
    QTest::mouseClick(box->buttons().front(), Qt::LeftButton);
}
