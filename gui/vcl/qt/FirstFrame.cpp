// SPDX-FileCopyrightText: 2026 E. Zins
// SPDX-License-Identifier: MIT

#include "vcl/qt/FirstFrame.h"

#include <QCoreApplication>
#include <QEvent>
#include <QTimer>
#include <QWindow>

namespace vcl::qt {

namespace {

// Waits for the first expose of a window: Qt draws a widget window while
// it handles that event, so a timer started then runs after the drawing.
class FirstExposeWatcher : public QObject {
public:
    explicit FirstExposeWatcher(std::function<void()> work)
        : QObject(QCoreApplication::instance()), work_(std::move(work))
    {
        QCoreApplication::instance()->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* receiver, QEvent* event) override
    {
        if (event->type() == QEvent::Expose && receiver->isWindowType() && static_cast<QWindow*>(receiver)->isExposed()) {
            QCoreApplication::instance()->removeEventFilter(this);
            QTimer::singleShot(0, this, [this] {
                work_();
                deleteLater();
            });
        }
        return false;
    }

private:
    std::function<void()> work_;
};

} // namespace

void AfterFirstFrame(std::function<void()> work)
{
    new FirstExposeWatcher(std::move(work));
}

} // namespace vcl::qt
