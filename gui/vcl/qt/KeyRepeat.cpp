// SPDX-FileCopyrightText: 2026 E. Zins
// SPDX-License-Identifier: MIT

#include "vcl/qt/KeyRepeat.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QWidget>

namespace vcl::qt {

RepeatGuard::RepeatGuard(QWidget& box) : box_(box)
{
    // On the application: key events go to the box's focused child (its OK
    // button), which acts on them before the box would see them.
    QCoreApplication::instance()->installEventFilter(this);
}

RepeatGuard::~RepeatGuard()
{
    QCoreApplication::instance()->removeEventFilter(this);
}

bool RepeatGuard::eventFilter(QObject* receiver, QEvent* event)
{
    const QEvent::Type type = event->type();
    if (type != QEvent::KeyPress && type != QEvent::KeyRelease && type != QEvent::ShortcutOverride)
        return false;
    if (!static_cast<const QKeyEvent*>(event)->isAutoRepeat() || !receiver->isWidgetType())
        return false;
    const auto* widget = static_cast<const QWidget*>(receiver);
    if (widget != &box_ && !box_.isAncestorOf(widget))
        return false;
    // An accepted override keeps the repeat from a shortcut (the OK
    // button's mnemonic) too; the key event that follows is dropped here.
    if (type == QEvent::ShortcutOverride)
        event->accept();
    return true;
}

} // namespace vcl::qt
